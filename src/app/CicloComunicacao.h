#pragma once
// The communication cycle driver: the 30-second tick that counts towards the interval, the stages of one
// cycle in their order with the progress they show (each file the collection imports moves the bar too),
// Play/Pause and Run now. It runs headless; the window only shows the state kept here (captions, progress,
// what is enabled) and is told of changes by estadoMudou.
// A stage that throws is reported through the generic error report and the cycle goes on with the next one.
#include "app/EtapasCiclo.h"
#include "app/Temporizador.h"
#include "app/UltimoCiclo.h"
#include "base/Estado.h"

#include <QObject>

namespace zev {

class CicloComunicacao : public QObject {
    Q_OBJECT
public:
    static inline const QString kPlay = QStringLiteral("&Play");
    static inline const QString kPause = QStringLiteral("&Pause");

    CicloComunicacao(Estado& e, Temporizador& timer, EtapasCiclo etapas);

    void Timer_Timer();        // the tick; runs a cycle when the interval has passed or one was asked for
    void btPLAY_Click();       // toggles the service (asks first once the window has been activated)
    void btEXECUTAR_Click();   // one whole cycle now, also while paused

    // What the window shows.
    const QString& legendaPlay() const { return legendaPlay_; }
    QString legendaEstado() const;
    int progressoMaximo() const { return progressoMaximo_; }
    int progressoValor() const { return progressoValor_; }
    bool executarHabilitado() const { return !emCiclo_; }
    bool abaComputadoresHabilitada() const { return !emCiclo_; }
    bool dicaCargaTotalVisivel() const { return dicaCargaTotalVisivel_; }
    bool emCiclo() const { return emCiclo_; }
    int ciclosExecutados() const { return ciclosExecutados_; }
    const RegistroCiclo& ultimoCiclo() const { return ultimo_.registro(); }

    double vTempoAcumulado = 0;
    bool bJanelaAtivada = false;  // until the first activation Play asks no question

Q_SIGNALS:
    void estadoMudou();
    void cicloTerminado();  // after the record of the cycle's end is written

private:
    void executarCiclo();
    void iniciarCiclo();
    void executarEtapas();
    void terminarCiclo();
    void rodar(const char* nome, const EtapasCiclo::Etapa& etapa);
    bool confirmarPlayPause();
    void avancarProgresso(int passos);

    Estado& e_;
    Temporizador& timer_;
    EtapasCiclo etapas_;
    QString legendaPlay_ = kPlay;
    int progressoMaximo_ = 0;
    int progressoValor_ = 0;
    bool emCiclo_ = false;
    bool dicaCargaTotalVisivel_ = true;
    int ciclosExecutados_ = 0;
    UltimoCiclo ultimo_{e_};
    bool completo_ = false;  // the cycle ran every stage it had to
};

}  // namespace zev
