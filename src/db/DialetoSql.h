#pragma once
// The SQL fragments that differ between the two kinds of Velto database: 0 an Access file run by our
// engine, 1 a front-end whose tables live on a server. Each function returns the fragment with its own
// leading and trailing blanks so callers concatenate them; a kind other than 0 or 1 gives "".
// Nothing fails here but Con_Valor of a double that is no finite number; a value that is not a date is written
// as it came.
#include <QString>
#include <QVariant>

namespace zev::dialeto {

QString Con_Texto(int tipo, const QString& vExpressao);
// A floating value (double) is written as its shortest digits that read back as the same double, without an
// exponent ("100000", "0.0000001"); NaN raises ErroNumerado 13 and an infinity 6 ("Estouro"). Text is read
// with "," or "." as the decimal point.
QString Con_Valor(int tipo, const QVariant& vValor, bool vDivisao);
// The number as Con_Valor writes a double.
QString numeroSemExpoente(double n);
QString Con_DataHora(int tipo, const QVariant& vExpressao, bool vComHora, bool vComFormatacao, bool vComApostrofe,
                     bool vSoHora);
QString Con_Data(int tipo, const QString& vExpressao, const QString& vAlias);
QString Con_Boolean(int tipo, bool vTrue);
QString Con_IsNull(int tipo, const QString& vExpressao, bool vNot);
QString Con_IIf(int tipo, const QString& vExpressao, const QString& vParteVerdadeira, const QString& vParteFalsa,
                bool vNaoFinalizar);
QString Con_Idioma(int tipo);
QString Con_Now(int tipo);
QString Con_IsDate(int tipo, const QString& vExpressao);
QString Con_IsNumeric(int tipo, const QString& vExpressao, bool vNumerico);
QString Con_Money(int tipo, const QString& vExpressao);
QString Con_Str(int tipo, const QString& vExpressao);
QString Con_Inteiro(int tipo, const QString& vExpressao);
QString Con_Val(int tipo, const QString& vExpressao);
QString Con_ASC(int tipo, const QString& vExpressao);
QString Con_Ucase(int tipo, const QString& vExpressao);
QString Con_Trim(int tipo, const QString& vExpressao);
QString Con_Not(int tipo, const QString& vCampo);
QString Con_Mid(int tipo, const QString& vExpressao, const QString& vStart, const QString& vLength);
QString Con_InStr(int tipo, const QString& vExpressao, const QString& vProcurarPor, int vStart);
QString Con_CaracterEspecial(int tipo, const QString& vExpressao);
QString Con_FormatZero(int tipo, const QString& vExpressao, int vQtdZeros);
QString Con_FormatCasasDecimais(int tipo, const QString& vExpressao, int vQtdCasas);
QString Con_FormatTextoEmValor(int tipo, const QString& vExpressao, bool vMonetario, int vDivisor);
QString Con_DateDiff(int tipo, int vTipoDiferenca, const QString& vData1, const QString& vData2);
QString Con_DateAdd(int tipo, int vTipoDiferenca, const QString& vData1, const QString& vData2);
QString Con_Format(int tipo, const QString& vExpressao, int vTipoFormatacao);

// A value as the classic runtime writes it in text: a date as "dd/MM/yyyy", followed by " HH:mm:ss"
// when it has a time of day; Null as ""; anything else as its text.
QString textoDoValor(const QVariant& v);
// A date written as text (day first, or year first with "/" or "-") or a date value; invalid when neither.
QDateTime lerDataHora(const QVariant& v);

}  // namespace zev::dialeto
