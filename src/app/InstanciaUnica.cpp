#include "app/InstanciaUnica.h"

#include "base/Esperas.h"

#include <QLocalSocket>

namespace zev {

namespace {

const QByteArray kRestaurar = QByteArrayLiteral("restaurar\n");
constexpr int kEsperaConexaoMs = 1000;
constexpr int kTentativas = 4;

}  // namespace

bool InstanciaUnica::escutar()
{
    servidor_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* conexao = servidor_.nextPendingConnection())
            atender(conexao);
    });
    if (servidor_.listen(titulo_))
        return true;
    // Nobody answered before we got here, so the socket is what a dead instance left.
    QLocalServer::removeServer(titulo_);
    return servidor_.listen(titulo_);
}

void InstanciaUnica::atender(QLocalSocket* conexao)
{
    connect(conexao, &QLocalSocket::disconnected, conexao, &QObject::deleteLater);
    connect(conexao, &QLocalSocket::readyRead, this, [this, conexao] {
        if (conexao->readAll().contains(kRestaurar))
            Q_EMIT pedidoRestaurar();
    });
}

bool fBuscarJanelaPeloTitulo(const QString& titulo)
{
    QLocalSocket socket;
    socket.connectToServer(titulo);
    const bool achou = socket.waitForConnected(kEsperaConexaoMs);
    socket.abort();
    return achou;
}

bool fInstanciaAnterior(Estado& e, const QString& titulo, bool bNaoAtivar)
{
    // Present only when it answers on every try: an instance that is just closing lets this one start.
    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        if (!fBuscarJanelaPeloTitulo(titulo))
            return false;
        sAguardar(e, 1);
    }
    if (bNaoAtivar)
        return true;
    QLocalSocket socket;
    socket.connectToServer(titulo);
    if (socket.waitForConnected(kEsperaConexaoMs)) {
        socket.write(kRestaurar);
        socket.waitForBytesWritten(kEsperaConexaoMs);
        socket.disconnectFromServer();
    }
    return true;
}

}  // namespace zev
