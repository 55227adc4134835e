// Loading the Velto settings into configINI's properties: one table of the keys, in the order the Velto programs
// read them, each with its default and the conversion into its property. Each key is read and converted on its
// own: a failure leaves that property as it was and loading goes on.
#include "base/Dialogos.h"
#include "base/Logs.h"
#include "settings/ConfigIni.h"
#include "settings/LocalIni.h"

#include <QLocale>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace zev {

namespace {

struct ConversaoInvalida : std::runtime_error {
    ConversaoInvalida() : std::runtime_error("valor do INI não convertido") {}
};

// A number written with a "." or, as the Velto programs in Brazil may write it, a "," for decimals.
double numero(const QString& valor)
{
    const QString t = valor.trimmed();
    bool ok = false;
    double n = QLocale::c().toDouble(t, &ok);
    if (!ok)
        n = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok || !std::isfinite(n))
        throw ConversaoInvalida();
    return n;
}

// Whole numbers round half to even; a value out of the type's range is not converted.
template <typename T>
T inteiro(const QString& valor)
{
    const double n = std::nearbyint(numero(valor));
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        throw ConversaoInvalida();
    return static_cast<T>(n);
}

bool salvoNao(const QString& valor) { return valor != QLatin1String("NAO"); }
bool soSim(const QString& valor) { return valor == QLatin1String("SIM"); }
bool salvoZeroOuNao(const QString& valor) { return valor != QLatin1String("0") && valor != QLatin1String("NAO"); }

// A date as dd/mm/yyyy with a year after 1900; anything else stands for 01/01/1990.
QDate dataSaldo(const QString& valor)
{
    const QDate d = QDate::fromString(valor.trimmed(), QStringLiteral("d/M/yyyy"));
    return d.isValid() && d.year() > 1900 ? d : QDate(1990, 1, 1);
}

qint32 outlookExpress(const QString& valor)
{
    const QString t = valor.trimmed();
    if (t == QLatin1String("NAO"))
        return 0;
    return t == QLatin1String("SIM") ? -1 : 1;
}

void guardado(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (...) {
        // One unreadable key must not stop the others.
    }
}

QString comoTexto(const QString& valor) { return valor; }

bool todasCores(const QString& valor) { return valor == QLatin1String("0") || valor == QLatin1String("SIM"); }

bool salvoNaoComAcento(const QString& valor)
{
    return valor != QStringLiteral("NÃO") && valor != QLatin1String("NAO");
}

// The property `membro` takes the key's text through `converter`; a conversion that fails leaves it as it was.
template <auto membro, auto converter>
void em(configINI& c, const QString& valor)
{
    c.*membro = converter(valor);
}

// The text lines of the bank payment forms, in their order.
template <qint32 indice>
void linhaBloqueto(configINI& c, const QString& valor)
{
    c.colecBLOQUETOS.push_back({indice, valor});
}

// One key of velto.ini: where it is, its default, the longest value read (less one) and its property.
struct Propriedade {
    const char* secao;
    const char* chave;
    const char* padrao;
    qint32 tamanho;
    void (*guardar)(configINI&, const QString&);
};

// Cruza, Nominal and TodasCores hold "SIM"/"NAO" as the Velto programs save them; a shorter buffer would cut
// them to "SI"/"NA" and turn their test around.
constexpr qint32 tamanhoSimNao = 4;

using C = configINI;
const Propriedade kPropriedades[] = {
    {"NFe", "Utilizada", "NAO", 4, em<&C::NFE_Utilizada, salvoNao>},
    {"NFSe", "Utilizada", "NAO", 4, em<&C::NFSE_Utilizada, salvoNao>},
    {"Imprime Bloqueto", "Ultimo", "0", 10, em<&C::BLOQUETO_Ultimo_Usado, inteiro<qint32>>},
    {"Imprime Bloqueto", "Selecao", "0", 10, em<&C::BLOQUETO_Selecao, inteiro<qint32>>},
    {"Imprime Bloqueto", "Linha0", " ", 42, linhaBloqueto<0>},
    {"Imprime Bloqueto", "Linha1", " ", 42, linhaBloqueto<1>},
    {"Imprime Bloqueto", "Linha2", " ", 42, linhaBloqueto<2>},
    {"Imprime Bloqueto", "Linha3", " ", 42, linhaBloqueto<3>},
    {"Imprime Bloqueto", "Linha4", " ", 42, linhaBloqueto<4>},
    {"Imprime Bloqueto", "Linha5", " ", 42, linhaBloqueto<5>},
    {"CFe", "VencimentoCertificado", "", 20, em<&C::VENCIMENTO_Certificado, comoTexto>},
    {"NFe", "certificado", "", 512, em<&C::Certificado, comoTexto>},
    {"Impressora Romaneio", "Nome", "", 100, em<&C::ROMANEIO_Impressora, comoTexto>},
    {"Cheques", "Fabricante", "0", 3, em<&C::CHEQUE_Fabricante, inteiro<qint16>>},
    {"Cheques", "Porta", "0", 3, em<&C::CHEQUE_Onde, inteiro<qint16>>},
    {"Cheques", "Velocidade", "0", 3, em<&C::CHEQUE_Velocidade, inteiro<qint16>>},
    {"Cheques", "Data", "0", 3, em<&C::CHEQUE_Data, inteiro<qint16>>},
    {"Cheques", "Cruza", "0", tamanhoSimNao, em<&C::CHEQUE_Cruzado, salvoZeroOuNao>},
    {"Cheques", "Nominal", "1", tamanhoSimNao, em<&C::CHEQUE_Nominal, salvoZeroOuNao>},
    {"Operação", "MostrarEstoqueTempo", "30", 3, em<&C::OPER_MostrarEstoqueTempo, inteiro<qint32>>},
    {"Operação", "TodasCores", "1", tamanhoSimNao, em<&C::OPER_MostrarTodasCores, todasCores>},
    {"Operação", "F4Largura", "8970", 14, em<&C::OPER_F4Largura, inteiro<qint32>>},
    {"Operação", "F4Altura", "6450", 14, em<&C::OPER_F4Altura, inteiro<qint32>>},
    {"Operação", "F4LegendaAltura", "870", 14, em<&C::OPER_F4LegendaAltura, inteiro<qint32>>},
    {"Operação", "F4QualCodigo", "0", 3, em<&C::OPER_F4QualCodigo, inteiro<qint32>>},
    {"Operação", "F7Largura", "9480", 14, em<&C::OPER_F7Largura, inteiro<qint32>>},
    {"Operação", "F7Altura", "6450", 14, em<&C::OPER_F7Altura, inteiro<qint32>>},
    {"Operação", "FonteContagem", "0", 3, em<&C::OPER_FonteContagem, inteiro<qint32>>},
    {"Operação", "F8Selecionar", "SIM", 4, em<&C::OPER_F8Selecionar, soSim>},
    {"Operação", "ClientesConsultaRapida", "NAO", 4, em<&C::OPER_ClientesConsultaRapida, soSim>},
    {"Operação", "Atacado", "NAO", 4, em<&C::OPER_Atacado, soSim>},
    {"Operação", "Agendamento", "4", 3, em<&C::OPER_Agendamento, inteiro<qint32>>},
    {"Consultas", "Com_Ven_Indice", "65", 3, em<&C::Com_Ven_Indice, inteiro<qint32>>},
    {"Consultas", "Com_Ven_Bonificada", "SIM", 4, em<&C::Com_Ven_Bonificada, soSim>},
    {"Consultas", "Com_Ven_Consignada", "SIM", 4, em<&C::Com_Ven_Consignada, soSim>},
    {"Operação", "Avisar", "NAO", 4, em<&C::TAMANHO_Avisar, salvoNao>},
    {"Operação", "Maximo", "0", 5, em<&C::TAMANHO_Maximo, inteiro<qint32>>},
    {"Operação", "Email", "", 200, em<&C::TAMANHO_Email, comoTexto>},
    {"Operação", "DataAviso", "0", 6, em<&C::TAMANHO_DataAviso, inteiro<qint32>>},
    {"Operação", "Email_OutlookExpress", "SIM", 6, em<&C::OPER_Email_OutlookExpress, outlookExpress>},
    {"Saldo", "Valor", "0.00", 14, em<&C::SaldoVALORfluxo, numero>},
    {"Saldo", "Valor caixa", "0.00", 14, em<&C::SaldoVALORlivro, numero>},
    {"Operação", "Usuario", "-1", 11, em<&C::UltimoUSUARIO, inteiro<qint32>>},
    {"Ordem de Servico", "Solicita Numero OS", "NÃO", 4, em<&C::OS_SolicitaNumero, salvoNaoComAcento>},
    {"Ordem de Servico", "Etiqueta", "", 100, em<&C::OS_PrinterEtiquetaOS, comoTexto>},
    {"Ordem de Servico", "ModeloEtiqueta", "", 100, em<&C::OS_ModeloEtiquetaOS, comoTexto>},
    {"Ordem de Servico", "Recibo", "", 100, em<&C::OS_PrinterReciboOS, comoTexto>},
    {"Ordem de Servico", "ProblemaObrigatorio", "NAO", 4, em<&C::OS_ProblemaObrigatorio, salvoNao>},
    {"Ordem de Servico", "TimerConsulta", "", 5, em<&C::OS_TimerConsulta, inteiro<qint32>>},
    {"Ordem de Servico", "SituacaoEntrega", "0", 5, em<&C::OS_SituacaoEntrega, inteiro<qint32>>},
    {"Documentos", "CartaDebito", "CartaDebito.doc", 200, em<&C::DOC_CartaDebito, comoTexto>},
    {"Documentos", "DebitoCategorias", "DebitoCategorias.doc", 200, em<&C::DOC_DebitoCategorias, comoTexto>},
    {"Contas Bancárias", "CompensarDinheiro", "NAO", 4, em<&C::CB_CompensarDinheiro, salvoNao>},
    {"Contas Bancárias", "CompensarChequeVista", "NAO", 4, em<&C::CB_CompensarChequeVista, salvoNao>},
    {"Contas Bancárias", "CompensarDigital", "NAO", 4, em<&C::CB_CompensarDigital, salvoNao>},
    {"Contas Bancárias", "PermitirBaixaDeposito", "SIM", 4, em<&C::CB_PermitirBaixaDeposito, salvoNao>},
    {"Contas Bancárias", "ContaParaDinheiro", "-1", 8, em<&C::CB_ContaParaDinheiro, inteiro<qint32>>},
    {"Contas Bancárias", "ContaParaCheque", "-1", 8, em<&C::CB_ContaParaCheque, inteiro<qint32>>},
    {"Contas Bancárias", "ContaParaDigital", "-1", 8, em<&C::CB_ContaParaDigital, inteiro<qint32>>},
    {"CanalVendas", "Canal401", "NAO", 4, em<&C::CanalVenda401, salvoNao>},
    {"CanalVendas", "Canal402", "NAO", 4, em<&C::CanalVenda402, salvoNao>},
    {"CanalVendas", "Canal403", "NAO", 4, em<&C::CanalVenda403, salvoNao>},
    {"CanalVendas", "Canal404", "NAO", 4, em<&C::CanalVenda404, salvoNao>},
    {"CanalVendas", "Canal405", "NAO", 4, em<&C::CanalVenda405, salvoNao>},
    {"CanalVendas", "Canal406", "NAO", 4, em<&C::CanalVenda406, salvoNao>},
    {"CanalVendas", "Canal407", "NAO", 4, em<&C::CanalVenda407, salvoNao>},
    {"CanalVendas", "Canal408", "NAO", 4, em<&C::CanalVenda408, salvoNao>},
    {"CanalVendas", "Canal409", "NAO", 4, em<&C::CanalVenda409, salvoNao>},
};

}  // namespace

void configINI::carregarPropriedades(Estado& e)
{
    const auto ler = [this](const char* secao, const char* chave, const QString& padrao, qint32 tamanho) {
        return Busca_Valor_do_INI(QString::fromUtf8(secao), QString::fromUtf8(chave), padrao, tamanho,
                                  sArquivoVeltoIni);
    };
    guardado([&] {
        if (!ler("Nota Fiscal", "Nome", QString(), 100).trimmed().isEmpty())
            fMostrarMensagem(e,
                             QStringLiteral("O Velto não opera mais com impressora de formulário contínuo para a "
                                            "impressão de notas."),
                             msg::vbCritical);
    });
    colecBLOQUETOS.clear();
    for (const Propriedade& p : kPropriedades)
        guardado([&] { p.guardar(*this, ler(p.secao, p.chave, QString::fromUtf8(p.padrao), p.tamanho)); });
    // The keys whose default or name is known only now: today's date, the program's title.
    const QString hoje = e.relogio.agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    guardado([&] { SaldoDATAfluxo = dataSaldo(ler("Saldo", "Data", hoje, 14)); });
    guardado([&] { SaldoDATAlivro = dataSaldo(ler("Saldo", "Data caixa", hoje, 14)); });
    guardado([&] {
        FUNDO_Dll = Busca_Valor_do_INI(QStringLiteral("Fundo"), e.sTituloPrograma, QString(), 100, sArquivoVeltoIni);
    });
    // Not kept in velto.ini.
    OPER_MostrarEstoque = true;
    OPER_MostrarEstoqueMinMax = true;
    TECLADO_Tipo = 0;
    OPER_PermitePDO_So_Pre = false;
    OPER_PermitePDO_So_Ped = false;
}

}  // namespace zev
