#pragma once
// `configINI`: access to velto.ini, shared with the Velto programs. It works out the folder once when
// created and then loads the Velto settings below into properties, each key guarded on its own: a value
// that cannot be converted leaves its property at the initial value and loading goes on. Reads and
// writes report no errors: a missing file, section or key gives the default, a failed write gives 0. While
// it lives, a velto.ini refused as too large (over 1 MB: every key takes its default) gets an error-log line.
#include "base/Estado.h"
#include "settings/CacheIni.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zev {

// One of the six text lines printed on bank payment forms.
struct linhasBLOQUETOS {
    qint32 Indice = 0;
    QString Texto;
};

class configINI {
public:
    // Works out the folder and loads the properties; may show the "Nota Fiscal" box through e.dialogos.
    explicit configINI(Estado& e);
    ~configINI();
    configINI(const configINI&) = delete;
    configINI& operator=(const configINI&) = delete;

    const QString& Pasta() const { return pasta_; }
    qint32 TamanhoLido() const { return tamanhoLido_; }  // length of the last value Busca_Valor_do_INI read

    // The value, at most Tamanho - 1 characters, or the default when the section or key is missing.
    QString Busca_Valor_do_INI(const QString& Chave, const QString& Legenda, const QString& Padrao, qint32 Tamanho,
                               const QString& ArquivoINI);
    qint16 GetString(const QString& AppName, const QString& KeyName, const QString& Padrao,
                     QString& ReturnedString, qint32 MaxSize, const QString& FileName) const;
    qint16 GetInt(const QString& AppName, const QString& KeyName, qint16 Padrao, const QString& FileName) const;
    // Stores the value on one line (line breaks removed); nonzero on success.
    qint16 WriteString(const QString& AppName, const QString& KeyName, const QString& NewString,
                       const QString& FileName) const;

    bool NFE_Utilizada = false;
    bool NFSE_Utilizada = false;
    qint32 BLOQUETO_Ultimo_Usado = 0;
    qint32 BLOQUETO_Selecao = 0;
    std::vector<linhasBLOQUETOS> colecBLOQUETOS;
    QString VENCIMENTO_Certificado;
    QString Certificado;
    QString ROMANEIO_Impressora;
    qint16 CHEQUE_Fabricante = 0;
    qint16 CHEQUE_Onde = 0;
    qint16 CHEQUE_Velocidade = 0;
    qint16 CHEQUE_Data = 0;
    bool CHEQUE_Cruzado = false;
    bool CHEQUE_Nominal = false;
    qint32 OPER_MostrarEstoqueTempo = 0;
    bool OPER_MostrarEstoque = false;
    bool OPER_MostrarEstoqueMinMax = false;
    qint32 TECLADO_Tipo = 0;
    bool OPER_MostrarTodasCores = false;
    qint32 OPER_F4Largura = 0;
    qint32 OPER_F4Altura = 0;
    qint32 OPER_F4LegendaAltura = 0;
    qint32 OPER_F4QualCodigo = 0;
    qint32 OPER_F7Largura = 0;
    qint32 OPER_F7Altura = 0;
    qint32 OPER_FonteContagem = 0;
    bool OPER_F8Selecionar = false;
    bool OPER_ClientesConsultaRapida = false;
    bool OPER_Atacado = false;
    qint32 OPER_Agendamento = 0;
    bool OPER_PermitePDO_So_Pre = false;
    bool OPER_PermitePDO_So_Ped = false;
    qint32 Com_Ven_Indice = 0;
    bool Com_Ven_Bonificada = false;
    bool Com_Ven_Consignada = false;
    bool TAMANHO_Avisar = false;
    qint32 TAMANHO_Maximo = 0;
    QString TAMANHO_Email;
    qint32 TAMANHO_DataAviso = 0;
    qint32 OPER_Email_OutlookExpress = 0;  // 0 "NAO", -1 "SIM", 1 anything else
    double SaldoVALORfluxo = 0;
    double SaldoVALORlivro = 0;
    QDate SaldoDATAfluxo;
    QDate SaldoDATAlivro;
    qint32 UltimoUSUARIO = 0;
    bool OS_SolicitaNumero = false;
    QString OS_PrinterEtiquetaOS;
    QString OS_ModeloEtiquetaOS;
    QString OS_PrinterReciboOS;
    bool OS_ProblemaObrigatorio = false;
    qint32 OS_TimerConsulta = 0;
    qint32 OS_SituacaoEntrega = 0;
    QString DOC_CartaDebito;
    QString DOC_DebitoCategorias;
    bool CB_CompensarDinheiro = false;
    bool CB_CompensarChequeVista = false;
    bool CB_CompensarDigital = false;
    bool CB_PermitirBaixaDeposito = false;
    qint32 CB_ContaParaDinheiro = 0;
    qint32 CB_ContaParaCheque = 0;
    qint32 CB_ContaParaDigital = 0;
    QString FUNDO_Dll;
    bool CanalVenda401 = false;
    bool CanalVenda402 = false;
    bool CanalVenda403 = false;
    bool CanalVenda404 = false;
    bool CanalVenda405 = false;
    bool CanalVenda406 = false;
    bool CanalVenda407 = false;
    bool CanalVenda408 = false;
    bool CanalVenda409 = false;

private:
    void carregarPropriedades(Estado& e);  // ConfigIniCarga.cpp

    perfil::AvisoRecusa avisoRecusa_;  // a settings file refused as too large goes to this state's error log
    QString pasta_;
    qint32 tamanhoLido_ = 0;
};

}  // namespace zev
