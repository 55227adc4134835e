// Con_Format: one row per formatting code, the Access and the server form side by side; %1 is the expression.
#include <array>

#include "db/DialetoSql.h"

namespace zev::dialeto {

namespace {

// One row of the format table: the same formatting in both dialects, with %1 where the expression
// goes.
struct FormatoCodigo {
    const char* access;
    const char* servidor;
};

// Maps month 1..12 to bimester 1..6, e.g. month 7 gives 4; string-literal concatenation pastes it
// into the server rows that use it.
#define ZEV_MESES_BIMESTRE                                                                                            \
    "CASE CONVERT(VARCHAR,DATEPART(MONTH,%1)) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 " \
    "WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END"
// Quarters 1 and 2 give semester '1', quarters 3 and 4 give '2'.
#define ZEV_SEMESTRE "CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,%1)) <= 2 THEN '1' ELSE '2' END"

// The row position is the `vTipoFormatacao` code, so rows may only be appended; the size in the
// type must grow with them, since surplus rows fail to compile.
constexpr std::array<FormatoCodigo, 28> kFormatos = {{
    {" FORMAT(%1,'DD') ", " DATEPART(DAY,%1) "},
    {" FORMAT(%1,'W') ", " DATEPART(WEEKDAY,%1) "},
    {" FORMAT(%1,'WW') ", " DATEPART(WEEK,%1) "},
    {" FORMAT(%1,'MM/DD') ", " RIGHT(CONVERT(VARCHAR,%1, 111),5) "},
    {" FORMAT(%1,'MMDD') ", " RIGHT(CONVERT(VARCHAR,%1, 112),4) "},
    {" FORMAT(%1,'MM') ", " LEFT(CONVERT(VARCHAR,%1, 110),2) "},
    {" FORMAT(%1,'MM/YYYY') ", " RIGHT(CONVERT(VARCHAR,%1, 103),7) "},
    {" FORMAT(%1,'MMMM/YYYY') ", " CONVERT(VARCHAR,DATENAME(MONTH,%1) + '/' + DATENAME(YEAR,%1)) "},
    {" FORMAT(%1,'YYYY') ", " CONVERT(VARCHAR,DATEPART(YEAR,%1)) "},
    {" FORMAT(%1,'YYYY/MM') ", " CONVERT(VARCHAR(7),%1, 111) "},
    {" FORMAT(%1,'YYYYMM') ", " CONVERT(VARCHAR(6),%1, 112) "},
    {" FORMAT(%1,'YYYY/') & CHOOSE(FORMAT(%1,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,%1)) + '/' + CONVERT(VARCHAR,(" ZEV_MESES_BIMESTRE ")) "},
    {" FORMAT(%1,'YYYY/Q') ", " CONVERT(VARCHAR,DATEPART(YEAR,%1)) + '/' + CONVERT(VARCHAR,DATEPART(QUARTER,%1)) "},
    {" FORMAT(%1,'YYYY/') & IIF(FORMAT(%1,'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,%1)) + '/' + CONVERT(VARCHAR,(" ZEV_SEMESTRE ")) "},
    {" FORMAT(%1,'Q') ", " CONVERT(VARCHAR,DATEPART(QUARTER,%1)) "},
    {" FORMAT(%1,'Q/YYYY') ", " CONVERT(VARCHAR,DATEPART(QUARTER,%1)) + '/' + CONVERT(VARCHAR,DATEPART(YEAR,%1)) "},
    {" FORMAT(%1,'DD/MM/YYYY') ", " CONVERT(VARCHAR,%1, 103) "},
    {" FORMAT(%1,'YYYY/MM/DD') ", " CONVERT(VARCHAR,%1, 111) "},
    {" FORMAT(%1,'DD/MM/YYYY HH:MM:SS') ", " CONVERT(VARCHAR,%1, 103) + ' ' + CONVERT(VARCHAR,%1, 08) "},
    {" FORMAT(%1,'YYYY/MM/DD HH:MM:SS') ", " CONVERT(VARCHAR,%1, 111) + ' ' + CONVERT(VARCHAR,%1, 08) "},
    {" FORMAT(%1,'HH') ", " DATEPART(HOUR,%1) "},
    {" FORMAT(%1,'HH:MM:SS') ", " CONVERT(VARCHAR,%1, 08) "},
    {" FORMAT(%1,'0') ", " CONVERT(INT,%1) "},
    {" FORMAT(%1,'STANDARD') ", " CONVERT(MONEY,%1) "},
    {" FORMAT(%1,'CURRENCY') ", " CONVERT(MONEY,%1) "},
    {" FORMAT(%1,'MMMM') ", " DATENAME(DATEPART(MONTH,%1)) "},
    {" IIF(FORMAT(%1,'Q') <= 2, 1, 2) ", " CONVERT(VARCHAR,(" ZEV_SEMESTRE ")) "},
    {" CHOOSE(FORMAT(%1,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ", " CONVERT(VARCHAR,(" ZEV_MESES_BIMESTRE ")) "},
}};

#undef ZEV_MESES_BIMESTRE
#undef ZEV_SEMESTRE

}  // namespace

// An out-of-range code or an unknown kind gives an empty string; code 0 on kind 1 with "D.DATA"
// gives " DATEPART(DAY,D.DATA) ".
QString Con_Format(int tipo, const QString& vExpressao, int vTipoFormatacao) {
    if (vTipoFormatacao < 0 || vTipoFormatacao >= static_cast<int>(kFormatos.size()) || (tipo != 0 && tipo != 1))
        return QString();
    const FormatoCodigo& f = kFormatos[static_cast<size_t>(vTipoFormatacao)];
    // One arg() call fills every %1 and never rescans the inserted expression.
    return QString::fromLatin1(tipo == 0 ? f.access : f.servidor).arg(vExpressao);
}

}  // namespace zev::dialeto
