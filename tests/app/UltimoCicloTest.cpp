// The record the cycle driver keeps of its last cycle, and what a monitor reads from it: the result of a
// cycle (with errors logged during it or not), a service that stopped cycling, and a cycle that started and
// never ended (the process stopped in the middle).
#include <gtest/gtest.h>

#include <QDir>

#include "AmbienteApp.h"
#include "app/CicloComunicacao.h"
#include "app/SituacaoLoja.h"
#include "base/Logs.h"

using namespace zev;

TEST(UltimoCiclo, TheRecordTellsHowTheLastCycleEndedAndWhetherCyclesGoOn)
{
    teste::AmbienteApp a;
    a.e.vIntervaloCiclo = 60000;
    a.pasta.criarPasta("Dados");
    bool comErro = false, parar = false;
    EtapasCiclo etapas;
    etapas.fCaminhoServidor = [&] { return a.pasta.caminho(); };
    etapas.sBuscarInformaçõesPDVs = [&] {
        if (comErro) sub_Grava_Log(a.e, "Err", "falha de teste");
        if (parar) throw ProcessoEncerrado(0);
    };
    CicloComunicacao ciclo(a.e, a.timer, etapas);
    const auto alertas = [&](qint64 depoisMs) {
        a.relogio.avancarMs(depoisMs);
        return fSituacaoLoja(a.e).alertas;
    };
    EXPECT_EQ(alertas(0), QStringList{"Nenhum ciclo registrado."});

    const struct {
        bool comErro;
        QString resultado;
    } casos[] = {{false, RegistroCiclo::kConcluido}, {true, RegistroCiclo::kConcluidoComErros}};
    for (const auto& c : casos) {
        comErro = c.comErro;
        ciclo.btEXECUTAR_Click();
        const std::optional<RegistroCiclo> r = fLerUltimoCiclo(a.e.sCaminhoAplicativo);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->resultado, c.resultado);
        EXPECT_FALSE(r->emCiclo());
        EXPECT_EQ(r->intervaloMs, 60000);
    }
    const QDateTime fim = a.relogio.agora();
    EXPECT_TRUE(alertas(60000).isEmpty());
    EXPECT_EQ(alertas(61000), QStringList{"Nenhum ciclo desde " + fim.toString("dd/MM/yyyy HH:mm:ss") + "."});

    // Stopped in the middle: the record keeps the last end and shows a start after it.
    parar = true;
    const QDateTime inicio = a.relogio.agora();
    EXPECT_THROW(ciclo.btEXECUTAR_Click(), ProcessoEncerrado);
    const std::optional<RegistroCiclo> r = fLerUltimoCiclo(a.e.sCaminhoAplicativo);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->emCiclo());
    EXPECT_EQ(r->resultado, RegistroCiclo::kConcluidoComErros);
    EXPECT_TRUE(alertas(0).isEmpty()) << "a cycle under way for less than two intervals";
    EXPECT_EQ(alertas(121000),
              QStringList{"O ciclo iniciado em " + inicio.toString("dd/MM/yyyy HH:mm:ss") + " não terminou."});
}
