/*
 * Builds the configuration page's widgets, lays them out in one column inside conteudo_, and
 * passes each operator edit straight to the matching ConfiguracaoServico handler. mostrar copies
 * conf_.pagina back into the widgets, once at construction and again whenever the owner asks. Only
 * operator actions reach the service: textEdited and clicked fire on typing and clicking, but not
 * on the setText and setChecked calls in mostrar. So refreshing the widgets never loops back into
 * conf_.
 */
#include "ui/PaginaConfiguracaoGui.h"

#include "app/ConfiguracaoServico.h"
#include "ui/BarraComandos.h"
#include "ui/FiltroTeclas.h"
#include "ui/MedidaCaixa.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zev {

PaginaConfiguracaoGui::PaginaConfiguracaoGui(ConfiguracaoServico& conf, QWidget* pai) : QWidget(pai), conf_(conf)
{
    setObjectName(QStringLiteral("paginaConfiguracao"));
    conteudo_ = new QWidget;
    conteudo_->setObjectName(QStringLiteral("conteudoConfiguracao"));
    inicializar_ = new QCheckBox(QStringLiteral("Inicializar quando inicia Windows"));
    inicializar_->setObjectName(QStringLiteral("inicializar"));
    naoGravarLog_ = new QCheckBox(QStringLiteral("Não gravar o log"));
    naoGravarLog_->setObjectName(QStringLiteral("naoGravarLog"));
    minutos_ = new QLineEdit;
    minutos_->setObjectName(QStringLiteral("minutos"));
    // The box's length limit and its width both come from kTamanhoMinutos, so it is only as wide
    // as that many digits.
    minutos_->setMaxLength(ConfiguracaoServico::kTamanhoMinutos);
    minutos_->setMaximumWidth(fLarguraParaDigitos(minutos_, ConfiguracaoServico::kTamanhoMinutos));
    // Every key typed into the box is tested by ConfiguracaoServico::teclaAceitaMinutos through
    // FiltroTeclas.
    FiltroTeclas::instalar(minutos_, ConfiguracaoServico::teclaAceitaMinutos);
    barra_ = new BarraComandos(QStringLiteral("configuracao"));
    barra_->seguir(minutos_);

    auto* intervalo = new QHBoxLayout;
    auto* comunicar = new QLabel(QStringLiteral("Comunicar a cada"));
    comunicar->setBuddy(minutos_);
    intervalo->addWidget(comunicar);
    intervalo->addWidget(minutos_);
    intervalo->addWidget(new QLabel(QStringLiteral("minuto(s)")));
    intervalo->addStretch();

    auto* coluna = new QVBoxLayout(conteudo_);
    coluna->addWidget(inicializar_);
    coluna->addWidget(naoGravarLog_);
    coluna->addLayout(intervalo);
    coluna->addWidget(barra_);
    coluna->addStretch();
    sReservarEspaco(conteudo_);
    auto* layout = new QVBoxLayout(this);
    // Zero margins let conteudo_ fill the whole page; the spacing comes only from the inner
    // column's own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conteudo_);

    connect(minutos_, &QLineEdit::textEdited, this, [this](const QString& t) { conf_.aoMudarMinutos(t); });
    connect(inicializar_, &QCheckBox::clicked, this, [this](bool m) { conf_.aoClicarInicializar(m); });
    connect(naoGravarLog_, &QCheckBox::clicked, this, [this](bool m) { conf_.aoClicarNaoGravarLog(m); });
    mostrar();
}

void PaginaConfiguracaoGui::mostrar()
{
    // setText moves the cursor to the end and clears undo. Skipping it when the text is already
    // equal leaves the operator's cursor alone while they are typing.
    if (minutos_->text() != conf_.pagina.minutos)
        minutos_->setText(conf_.pagina.minutos);
    inicializar_->setChecked(conf_.pagina.inicializarComSistema);
    naoGravarLog_->setChecked(conf_.pagina.naoGravarLog);
}

}  // namespace zev
