// Loading the Velto settings into configINI's properties, in the order the Velto programs read them.
// Each key is read and converted on its own: a failure leaves that property as it was and loading goes on.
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

}  // namespace

void configINI::carregarPropriedades(Estado& e)
{
    const auto ler = [this](const char* secao, const char* chave, const QString& padrao, qint32 tamanho) {
        return Busca_Valor_do_INI(QString::fromUtf8(secao), QString::fromUtf8(chave), padrao, tamanho,
                                  sArquivoVeltoIni);
    };
    const QString nada;
    // Cruza, Nominal and TodasCores hold "SIM"/"NAO" as the Velto programs save them; a shorter buffer
    // would cut them to "SI"/"NA" and turn their test around.
    constexpr qint32 tamanhoSimNao = 4;
    const QString hoje = e.relogio.agora().date().toString(QStringLiteral("dd/MM/yyyy"));

    guardado([&] {
        if (!ler("Nota Fiscal", "Nome", nada, 100).trimmed().isEmpty())
            fMostrarMensagem(e,
                             QStringLiteral("O Velto não opera mais com impressora de formulário contínuo para a "
                                            "impressão de notas."),
                             msg::vbCritical);
    });
    guardado([&] { NFE_Utilizada = salvoNao(ler("NFe", "Utilizada", "NAO", 4)); });
    guardado([&] { NFSE_Utilizada = salvoNao(ler("NFSe", "Utilizada", "NAO", 4)); });
    guardado([&] { BLOQUETO_Ultimo_Usado = inteiro<qint32>(ler("Imprime Bloqueto", "Ultimo", "0", 10)); });
    guardado([&] { BLOQUETO_Selecao = inteiro<qint32>(ler("Imprime Bloqueto", "Selecao", "0", 10)); });
    colecBLOQUETOS.clear();
    for (qint32 i = 0; i < 6; ++i)
        guardado([&] {
            const QByteArray chave = "Linha" + QByteArray::number(i);
            colecBLOQUETOS.push_back({i, ler("Imprime Bloqueto", chave.constData(), QStringLiteral(" "), 42)});
        });
    guardado([&] { VENCIMENTO_Certificado = ler("CFe", "VencimentoCertificado", nada, 20); });
    guardado([&] { Certificado = ler("NFe", "certificado", nada, 512); });
    guardado([&] { ROMANEIO_Impressora = ler("Impressora Romaneio", "Nome", nada, 100); });
    guardado([&] { CHEQUE_Fabricante = inteiro<qint16>(ler("Cheques", "Fabricante", "0", 3)); });
    guardado([&] { CHEQUE_Onde = inteiro<qint16>(ler("Cheques", "Porta", "0", 3)); });
    guardado([&] { CHEQUE_Velocidade = inteiro<qint16>(ler("Cheques", "Velocidade", "0", 3)); });
    guardado([&] { CHEQUE_Data = inteiro<qint16>(ler("Cheques", "Data", "0", 3)); });
    guardado([&] { CHEQUE_Cruzado = salvoZeroOuNao(ler("Cheques", "Cruza", "0", tamanhoSimNao)); });
    guardado([&] { CHEQUE_Nominal = salvoZeroOuNao(ler("Cheques", "Nominal", "1", tamanhoSimNao)); });
    guardado([&] { OPER_MostrarEstoqueTempo = inteiro<qint32>(ler("Operação", "MostrarEstoqueTempo", "30", 3)); });
    OPER_MostrarEstoque = true;
    OPER_MostrarEstoqueMinMax = true;
    TECLADO_Tipo = 0;
    guardado([&] {
        const QString v = ler("Operação", "TodasCores", "1", tamanhoSimNao);
        OPER_MostrarTodasCores = v == QLatin1String("0") || v == QLatin1String("SIM");
    });
    guardado([&] { OPER_F4Largura = inteiro<qint32>(ler("Operação", "F4Largura", "8970", 14)); });
    guardado([&] { OPER_F4Altura = inteiro<qint32>(ler("Operação", "F4Altura", "6450", 14)); });
    guardado([&] { OPER_F4LegendaAltura = inteiro<qint32>(ler("Operação", "F4LegendaAltura", "870", 14)); });
    guardado([&] { OPER_F4QualCodigo = inteiro<qint32>(ler("Operação", "F4QualCodigo", "0", 3)); });
    guardado([&] { OPER_F7Largura = inteiro<qint32>(ler("Operação", "F7Largura", "9480", 14)); });
    guardado([&] { OPER_F7Altura = inteiro<qint32>(ler("Operação", "F7Altura", "6450", 14)); });
    guardado([&] { OPER_FonteContagem = inteiro<qint32>(ler("Operação", "FonteContagem", "0", 3)); });
    guardado([&] { OPER_F8Selecionar = soSim(ler("Operação", "F8Selecionar", "SIM", 4)); });
    guardado([&] { OPER_ClientesConsultaRapida = soSim(ler("Operação", "ClientesConsultaRapida", "NAO", 4)); });
    guardado([&] { OPER_Atacado = soSim(ler("Operação", "Atacado", "NAO", 4)); });
    guardado([&] { OPER_Agendamento = inteiro<qint32>(ler("Operação", "Agendamento", "4", 3)); });
    OPER_PermitePDO_So_Pre = false;
    OPER_PermitePDO_So_Ped = false;
    guardado([&] { Com_Ven_Indice = inteiro<qint32>(ler("Consultas", "Com_Ven_Indice", "65", 3)); });
    guardado([&] { Com_Ven_Bonificada = soSim(ler("Consultas", "Com_Ven_Bonificada", "SIM", 4)); });
    guardado([&] { Com_Ven_Consignada = soSim(ler("Consultas", "Com_Ven_Consignada", "SIM", 4)); });
    guardado([&] { TAMANHO_Avisar = salvoNao(ler("Operação", "Avisar", "NAO", 4)); });
    guardado([&] { TAMANHO_Maximo = inteiro<qint32>(ler("Operação", "Maximo", "0", 5)); });
    guardado([&] { TAMANHO_Email = ler("Operação", "Email", nada, 200); });
    guardado([&] { TAMANHO_DataAviso = inteiro<qint32>(ler("Operação", "DataAviso", "0", 6)); });
    guardado([&] { OPER_Email_OutlookExpress = outlookExpress(ler("Operação", "Email_OutlookExpress", "SIM", 6)); });
    guardado([&] { SaldoVALORfluxo = numero(ler("Saldo", "Valor", "0.00", 14)); });
    guardado([&] { SaldoVALORlivro = numero(ler("Saldo", "Valor caixa", "0.00", 14)); });
    guardado([&] { SaldoDATAfluxo = dataSaldo(ler("Saldo", "Data", hoje, 14)); });
    guardado([&] { SaldoDATAlivro = dataSaldo(ler("Saldo", "Data caixa", hoje, 14)); });
    guardado([&] { UltimoUSUARIO = inteiro<qint32>(ler("Operação", "Usuario", "-1", 11)); });
    guardado([&] {
        const QString v = ler("Ordem de Servico", "Solicita Numero OS", QStringLiteral("NÃO"), 4);
        OS_SolicitaNumero = v != QStringLiteral("NÃO") && v != QLatin1String("NAO");
    });
    guardado([&] { OS_PrinterEtiquetaOS = ler("Ordem de Servico", "Etiqueta", nada, 100); });
    guardado([&] { OS_ModeloEtiquetaOS = ler("Ordem de Servico", "ModeloEtiqueta", nada, 100); });
    guardado([&] { OS_PrinterReciboOS = ler("Ordem de Servico", "Recibo", nada, 100); });
    guardado([&] { OS_ProblemaObrigatorio = salvoNao(ler("Ordem de Servico", "ProblemaObrigatorio", "NAO", 4)); });
    guardado([&] { OS_TimerConsulta = inteiro<qint32>(ler("Ordem de Servico", "TimerConsulta", nada, 5)); });
    guardado([&] { OS_SituacaoEntrega = inteiro<qint32>(ler("Ordem de Servico", "SituacaoEntrega", "0", 5)); });
    guardado([&] { DOC_CartaDebito = ler("Documentos", "CartaDebito", "CartaDebito.doc", 200); });
    guardado([&] { DOC_DebitoCategorias = ler("Documentos", "DebitoCategorias", "DebitoCategorias.doc", 200); });
    guardado([&] { CB_CompensarDinheiro = salvoNao(ler("Contas Bancárias", "CompensarDinheiro", "NAO", 4)); });
    guardado([&] { CB_CompensarChequeVista = salvoNao(ler("Contas Bancárias", "CompensarChequeVista", "NAO", 4)); });
    guardado([&] { CB_CompensarDigital = salvoNao(ler("Contas Bancárias", "CompensarDigital", "NAO", 4)); });
    guardado([&] { CB_PermitirBaixaDeposito = salvoNao(ler("Contas Bancárias", "PermitirBaixaDeposito", "SIM", 4)); });
    guardado([&] { CB_ContaParaDinheiro = inteiro<qint32>(ler("Contas Bancárias", "ContaParaDinheiro", "-1", 8)); });
    guardado([&] { CB_ContaParaCheque = inteiro<qint32>(ler("Contas Bancárias", "ContaParaCheque", "-1", 8)); });
    guardado([&] { CB_ContaParaDigital = inteiro<qint32>(ler("Contas Bancárias", "ContaParaDigital", "-1", 8)); });
    guardado([&] {
        FUNDO_Dll = Busca_Valor_do_INI(QStringLiteral("Fundo"), e.sTituloPrograma, nada, 100, sArquivoVeltoIni);
    });

    bool* const canais[] = {&CanalVenda401, &CanalVenda402, &CanalVenda403, &CanalVenda404, &CanalVenda405,
                            &CanalVenda406, &CanalVenda407, &CanalVenda408, &CanalVenda409};
    for (int i = 0; i < 9; ++i)
        guardado([&] {
            const QByteArray chave = "Canal" + QByteArray::number(401 + i);
            *canais[i] = salvoNao(ler("CanalVendas", chave.constData(), QStringLiteral("NAO"), 4));
        });
}

}  // namespace zev
