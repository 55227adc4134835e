// Schema lookups over the table definitions of the open file (a link's columns and indexes as its server
// reports them), and the check that an index about to be created does not already exist with other
// attributes. Lookups never raise.
#include <algorithm>

#include "db/Camada_BaseDados.h"
#include "db/ConsultaPassagem.h"

namespace zev {

namespace {

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The pointer is into the optional's vector, so it is valid only while that optional lives;
// callers keep the fields in a local for this reason.
const dao::Field* acharCampo(const std::optional<std::vector<dao::Field>>& campos, const QString& campo) {
    if (!campos) return nullptr;
    const auto it =
        std::find_if(campos->begin(), campos->end(), [&](const dao::Field& f) { return mesmoNome(f.Name, campo); });
    return it == campos->end() ? nullptr : &*it;
}

// What ler reads of a table of the open file; nothing for a missing table or one that cannot answer.
template <typename Ler>
auto daTabela(const dao::Database& banco, const QString& tabela, Ler&& ler) -> std::optional<decltype(ler())> {
    // Only std::exception is caught below; a closed base answers nothing without touching the
    // file.
    if (!banco.IsOpen()) return std::nullopt;
    try {
        if (!banco.ExisteTabela(tabela)) return std::nullopt;
        return ler();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The index of that name (any case); a link's indexes come from its server.
std::optional<dao::IndexDef> acharIndice(const dao::TableDef& t, const QString& indice) {
    // Names match in any case, and the index is returned by copy from the definition carrying the
    // server's indexes.
    const dao::TableDef definicao = passagem::comIndicesDoServidor(t);
    const auto it = std::find_if(definicao.Indexes.begin(), definicao.Indexes.end(),
                                 [&](const dao::IndexDef& i) { return mesmoNome(i.Name, indice); });
    return it == definicao.Indexes.end() ? std::nullopt : std::optional<dao::IndexDef>(*it);
}

// The same for a lookup, which never raises: a table or server that cannot answer has no such index.
std::optional<dao::IndexDef> indiceDaDefinicao(const std::optional<dao::TableDef>& t, const QString& indice) {
    try {
        return t ? acharIndice(*t, indice) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString verdadeiroFalso(bool v) {
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

std::optional<dao::TableDef> Camada_BaseDados::definicaoTabela(const QString& vTabela) const {
    // a link's columns come from its server
    return daTabela(BancoDados, vTabela, [&] { return BancoDados.TableDefs(vTabela); });
}

std::optional<std::vector<dao::Field>> Camada_BaseDados::camposTabela(const QString& vTabela) const {
    return daTabela(BancoDados, vTabela, [&] { return BancoDados.Campos(vTabela); });
}

bool Camada_BaseDados::Existe_Tabela(const QString& vTabela) const {
    try {
        return temBase() && BancoDados.ExisteTabela(vTabela);
    } catch (const std::exception&) {
        return false;
    }
}

bool Camada_BaseDados::Existe_Campo(const QString& vTabela, const QString& vCampo) const {
    // False also when the table is missing or cannot be read.
    return acharCampo(camposTabela(vTabela), vCampo) != nullptr;
}

bool Camada_BaseDados::Existe_Indice(const QString& vTabela, const QString& vIndice) const {
    const std::optional<dao::TableDef> t = definicaoTabela(vTabela);
    return indiceDaDefinicao(t, vIndice).has_value();
}

bool Camada_BaseDados::Existe_Indice_PrimarioExclusivo(const QString& vTabela, const QString& vIndice) const {
    const std::optional<dao::TableDef> t = definicaoTabela(vTabela);
    const std::optional<dao::IndexDef> i = indiceDaDefinicao(t, vIndice);
    // A missing index, or one that is only primary or only unique, gives false.
    return i && i->Primary && i->Unique;
}

bool Camada_BaseDados::Existe_Consulta(const QString& vConsulta) const {
    if (!temBase()) return false;
    try {
        // Existence is decided only by whether the lookup raises.
        BancoDados.QueryDefs(vConsulta);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int Camada_BaseDados::Tipo_Campo_Tabela(const QString& vTabela, const QString& vCampo) const {
    const auto campos = camposTabela(vTabela);
    const dao::Field* f = acharCampo(campos, vCampo);
    // 0 stands for a missing table or column.
    return f ? f->Type : 0;
}

int Camada_BaseDados::Tamanho_Campo(const QString& vTabela, const QString& vCampo) const {
    const auto campos = camposTabela(vTabela);
    const dao::Field* f = acharCampo(campos, vCampo);
    // The size is narrowed to 16 bits before it is returned.
    return f ? static_cast<qint16>(f->Size) : 0;
}

int Camada_BaseDados::CONSULTA_TamanhoCampo(const QString& vTabela, const QString& vCampo) {
    // The engine answers from the field definitions; the server is asked through
    // INFORMATION_SCHEMA with both names upper-cased.
    if (TipoBancoDados == 0) {
        const auto campos = camposTabela(vTabela);
        const dao::Field* f = acharCampo(campos, vCampo);
        return f ? f->Size : -1;
    }
    try {
        std::optional<dao::Recordset> rs =
            CONSULTA_Carregar("SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE UPPER(TABLE_NAME) = " +
                                  Con_Texto(vTabela.toUpper()).trimmed() + " AND UPPER(COLUMN_NAME) = " +
                                  Con_Texto(vCampo.toUpper()).trimmed(),
                              false, true, 270);
        if (!rs || rs->Eof()) return -1;
        const QVariant tamanho = rs->Value(QStringLiteral("CHARACTER_MAXIMUM_LENGTH"));
        rs->Close();
        // The server reports NULL for columns that are not character types, which comes back as -1
        // like a missing column.
        return dao::IsNull(tamanho) ? -1 : tamanho.toInt();
    } catch (const std::exception&) {
        return -1;
    }
}

// True when there is no index of that name or it matches; false when an attribute differs, with
// that difference appended to texto (not replacing it).
bool Camada_BaseDados::Func_Tabela_tem_este_Indice(const QString& vTabela, const QString& vIndice, QString& texto,
                                                   bool primario, bool unico, bool ignorarNulos) {
    if (!temBase()) return false;
    try {
        const std::optional<dao::IndexDef> i = acharIndice(BancoDados.TableDefs(vTabela), vIndice);
        if (!i) return true;  // no index of that name, or none at all: nothing to conflict with
        const struct {
            const char* nome;
            bool tem;
            bool quer;
        } atributos[] = {{"Primary: ", i->Primary, primario},
                         {"Unique: ", i->Unique, unico},
                         {"IgnoreNulls: ", i->IgnoreNulls, ignorarNulos}};
        // Attributes are checked in the order Primary, Unique, IgnoreNulls and only the first
        // mismatch is reported, e.g. an existing unique index requested as not unique appends
        // "Unique: True <> False".
        for (const auto& a : atributos) {
            if (a.tem != a.quer) {
                texto += QLatin1String(a.nome) + verdadeiroFalso(a.tem) + " <> " + verdadeiroFalso(a.quer);
                return false;
            }
        }
        return true;
    } catch (const dao::ErroJet& err) {
        // A 3265 counts as no conflict; any other engine error is shown and gives false. Only
        // dao::ErroJet is caught here.
        if (err.Number == 3265) return true;
        e_.dialogos.mostrar(textoOcorreuErro(err) + "\r\nCamada_BaseDados.Func_Tabela_tem_este_Indice", msg::vbOKOnly,
                            e_.sTituloPrograma);
        return false;
    }
}

bool Camada_BaseDados::Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(QString& texto) {
    try {
        for (const Camada_BaseDados_Estrutura& pendente : EstruturaIndice) {
            // Only items of operation 0 are checked, and IgnoreNulls is always requested as false.
            if (pendente.TipoOperacao != 0) continue;
            QString diferenca;
            if (Func_Tabela_tem_este_Indice(pendente.Tabela, pendente.Indice, diferenca, pendente.Primario,
                                            pendente.Unico, false))
                continue;
            // The index of that name is in the way: it goes now, and the pending creations with the list.
            const Camada_BaseDados_Estrutura op = pendente;
            // All pending index items are dropped, not only this one, and the loop is left at once
            // after the list changes.
            EstruturaIndice.clear();
            // The conflicting index is queued for deletion and the deletion is run at once.
            Est_Indice_Deletar(op.Tabela, op.Indice, true);
            ESTRUTURA_Executar(true);
            texto = "Deletar Índice não conforme. (" + op.Tabela + "." + op.Indice + ") - {Unique: " +
                    verdadeiroFalso(op.Unico) + "; Primario: " + verdadeiroFalso(op.Primario) +
                    "; IgnoreNulls: False} => " + diferenca;
            return false;
        }
        return true;
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        // Any other failure is shown with the routine's name and reported as a conflict (false).
        e_.dialogos.mostrar(textoOcorreuErro(erroCapturado()) +
                                "\r\nCamada_BaseDados.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar",
                            msg::vbOKOnly, e_.sTituloPrograma);
        return false;
    }
}

}  // namespace zev
