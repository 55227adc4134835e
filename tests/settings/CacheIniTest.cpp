// velto.ini is asked for dozens of keys at start-up and at every opening of an exchange file: it is read
// from disk once and again only when another program changed it, and a file too large to be a settings
// file is refused (every key takes its default) with one report.
#include "settings/CacheIni.h"
#include "settings/ConfigIni.h"
#include "settings/PastaConfigTeste.h"
#include "settings/PerfilPrivado.h"
#include "support/EstadoTeste.h"
#include "support/PastaTemporaria.h"

#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>
#include <utime.h>

using namespace zev;

namespace {

QString ler(const QString& arquivo, const QString& chave, const QString& padrao = QStringLiteral("padrao"))
{
    QString valor;
    perfil::lerTexto(arquivo, QStringLiteral("ZEV"), chave, padrao, 99, valor);
    return valor;
}

// Another program rewrites the file in place (same inode), as an editor saving over it may.
void reescrever(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

void mudarHora(const QString& arquivo, time_t segundos)
{
    const utimbuf hora{segundos, segundos};
    ASSERT_EQ(::utime(QFile::encodeName(arquivo).constData(), &hora), 0);
}

// A settings file of exactly `tamanho` bytes whose [ZEV] section comes first.
QByteArray grande(qint64 tamanho)
{
    QByteArray conteudo = "[ZEV]\r\nIntervalo=300000\r\n[Lixo]\r\n";
    while (conteudo.size() < tamanho)
        conteudo += "Chave" + QByteArray::number(conteudo.size()) + "=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
    return conteudo.left(tamanho);
}

}  // namespace

TEST(CacheIni, ReadFromDiskOnceAndAgainOnlyWhenTheFileChanged)
{
    PastaTemporaria p;
    const QString arquivo = p.criarArquivo("velto.ini", "[ZEV]\nIntervalo=300000\nSenhaTroca=abc\n");
    mudarHora(arquivo, 1700000000);
    const long antes = perfil::leiturasDoDisco();
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(ler(arquivo, i % 2 ? "Intervalo" : "SenhaTroca"), i % 2 ? "300000" : "abc");
    EXPECT_EQ(perfil::leiturasDoDisco() - antes, 1);

    // Same size, new time stamp: seen.
    reescrever(arquivo, "[ZEV]\nIntervalo=600000\nSenhaTroca=abc\n");
    mudarHora(arquivo, 1700000100);
    EXPECT_EQ(ler(arquivo, "Intervalo"), "600000");
    // Same time stamp, new size: seen.
    reescrever(arquivo, "[ZEV]\nIntervalo=60000\nSenhaTroca=abc\n");
    mudarHora(arquivo, 1700000100);
    EXPECT_EQ(ler(arquivo, "Intervalo"), "60000");
    // Replaced by another file (a save through a temporary and a rename): seen.
    p.criarArquivo("novo.ini", "[ZEV]\nIntervalo=90000\nSenhaTroca=abc\n");
    ASSERT_EQ(std::rename(QFile::encodeName(p.arquivo("novo.ini")).constData(),
                          QFile::encodeName(arquivo).constData()),
              0);
    mudarHora(arquivo, 1700000100);
    EXPECT_EQ(ler(arquivo, "Intervalo"), "90000");
    // Our own write: seen at once.
    ASSERT_TRUE(perfil::gravarTexto(arquivo, "ZEV", "Intervalo", "120000"));
    EXPECT_EQ(ler(arquivo, "Intervalo"), "120000");
    // Removed: the defaults.
    QFile::remove(arquivo);
    EXPECT_EQ(ler(arquivo, "Intervalo"), "padrao");
    EXPECT_EQ(perfil::leiturasDoDisco() - antes, 5);
}

TEST(CacheIni, AFileOverOneMegabyteIsRefusedWithTheDefaultsAndOneReport)
{
    PastaTemporaria p;
    QStringList avisos;
    const perfil::AvisoRecusa aviso([&](const QString& texto) { avisos << texto; });
    const QString arquivo = p.criarArquivo("velto.ini", grande(perfil::kTamanhoMaximoIni + 1));
    const QByteArray conteudo = p.ler("velto.ini");

    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ler(arquivo, "Intervalo", "1"), "1");
    EXPECT_FALSE(perfil::gravarTexto(arquivo, "ZEV", "Intervalo", "60000")) << "nor is it rewritten";
    EXPECT_EQ(p.ler("velto.ini"), conteudo);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(arquivo));
    EXPECT_TRUE(avisos[0].contains(QString::number(perfil::kTamanhoMaximoIni + 1)));

    // Exactly 1 MB is still a settings file.
    p.criarArquivo("velto.ini", grande(perfil::kTamanhoMaximoIni));
    EXPECT_EQ(ler(arquivo, "Intervalo"), "300000");
    EXPECT_EQ(avisos.size(), 1);
}

TEST(CacheIni, ARefusedVeltoIniGoesToTheErrorLogAndEveryPropertyKeepsItsDefault)
{
    PastaConfigTeste config;
    EstadoTeste t;
    config.escreverVeltoIni(grande(3 * perfil::kTamanhoMaximoIni) + "[Operação]\r\nAgendamento=9\r\n");
    configINI c(t.e);
    EXPECT_EQ(c.OPER_Agendamento, 4);
    ASSERT_EQ(t.linhasLogErro().size(), 1);
    EXPECT_TRUE(t.linhasLogErro()[0].contains(QStringLiteral("velto.ini")));
}

// Two shops' settings in one process: the one that goes takes only its own report with it.
TEST(CacheIni, ARefusalIsReportedToTheSettingsStillAliveWhenAnotherHasGone)
{
    PastaConfigTeste config;
    EstadoTeste a, b;
    const configINI ca(a.e);
    {
        const configINI cb(b.e);
    }
    config.escreverVeltoIni(grande(2 * perfil::kTamanhoMaximoIni));
    EXPECT_EQ(ca.GetInt("Operação", "Agendamento", 4, "velto.ini"), 4);
    EXPECT_EQ(a.linhasLogErro().size(), 1);
    EXPECT_TRUE(b.linhasLogErro().isEmpty());
}
