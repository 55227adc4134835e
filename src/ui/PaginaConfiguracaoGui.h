#pragma once
// The widgets of the page "Co&nfiguração": "Inicializar quando inicia Windows", "Não gravar o log", the
// minutes box between "Comunicar a cada" and "minuto(s)" (2 characters: digits, backspace, full stop) and
// the page's own command bar. What they mean is ConfiguracaoServico's; this page only shows and hands on.
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace zev {

class BarraComandos;
class ConfiguracaoServico;

class PaginaConfiguracaoGui : public QWidget {
    Q_OBJECT
public:
    explicit PaginaConfiguracaoGui(ConfiguracaoServico& conf, QWidget* pai = nullptr);

    BarraComandos* barra() const { return barra_; }
    QWidget* conteudo() const { return conteudo_; }  // out of view until a login opens the page
    void mostrar();  // the loaded settings into the widgets

private:
    ConfiguracaoServico& conf_;
    QWidget* conteudo_ = nullptr;
    QCheckBox* inicializar_ = nullptr;
    QCheckBox* naoGravarLog_ = nullptr;
    QLineEdit* minutos_ = nullptr;
    BarraComandos* barra_ = nullptr;
};

}  // namespace zev
