#include "registry/BancoZEV.h"

#include "base/Arquivos.h"
#include "base/Dialogos.h"
#include "base/Logs.h"

#include <QDir>
#include <QFileInfo>

namespace zev {

namespace {
const QString nomeBancoZEV = QStringLiteral("ZEV.mdb");
}

BancoZEV::~BancoZEV()
{
    try {
        fechar();
    } catch (...) {
        // A close that fails while unwinding must not hide the error that got us here.
    }
}

void BancoZEV::fechar()
{
    if (db_.IsOpen())
        db_.Close();
}

QString fCaminhoBancoZEV(const Estado& e)
{
    const QString pasta = fIncluiBarraCaminho(e.sCaminhoAplicativo);
    if (QFileInfo(pasta + nomeBancoZEV).isFile())
        return pasta + nomeBancoZEV;
    // The file may have been copied from a system where names ignore letter case (ZEV.MDB).
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    for (const QString& nome : arquivos)
        if (nome.compare(nomeBancoZEV, Qt::CaseInsensitive) == 0)
            return pasta + nome;
    return pasta + nomeBancoZEV;
}

BancoZEV sAbreBancoZEV(Estado& e)
{
    const QString caminho = fCaminhoBancoZEV(e);
    if (!QFileInfo(caminho).isFile()) {
        fMostrarMensagem(e, QStringLiteral("Não foi encontrada a base de dados ZEV.mdb no diretório do aplicativo."),
                         msg::vbOKOnly | msg::vbCritical);
        e.fim.encerrar(1);
    }
    return BancoZEV(dao::OpenDatabase(caminho));
}

void sFechaBancoZEV(BancoZEV& banco)
{
    banco.fechar();
}

}  // namespace zev
