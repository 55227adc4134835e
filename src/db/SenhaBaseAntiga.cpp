// Moving a Velto database of an older version to the current password, and handing a version-6 file to
// the external converter. Both end the program when the file cannot be brought up to date.
#include <QProcess>
#include <QStringList>

#include "base/Arquivos.h"
#include "db/Camada_BaseDados.h"
#include "settings/SenhaTroca.h"

namespace zev {

namespace {

// Drops a leading ";pwd=" in any case, so ";PWD=abc" becomes "abc". Any other string is returned
// as it came.
QString semPrefixoSenha(const QString& conexao) {
    const QString prefixo = QStringLiteral(";pwd=");
    return conexao.startsWith(prefixo, Qt::CaseInsensitive) ? conexao.mid(prefixo.size()) : conexao;
}

}  // namespace

void Camada_BaseDados::pAtualizarSenhaBase(const QString& local, const QString& senha) {
    const auto ocupada = [&](const dao::ErroJet& err) {
        // Only 3356 is treated as the file being in use: the message is shown and the program
        // ends.
        if (err.Number != 3356) return;
        e_.dialogos.mostrar("Não foi possível atualizar a versão da base " + local +
                                "\r\nCertifique-se que ninguém esteja utilizando este arquivo!",
                            msg::vbCritical, e_.sTituloPrograma);
        e_.fim.encerrar(1);
    };
    try {
        // If the current password opens the file, there is nothing to migrate.
        dao::OpenDatabase(local, false, false, senha).Close();
        return;
    } catch (const dao::ErroJet& err) {
        ocupada(err);
        // Only 3031 leads on to the older connection strings; every other error is rethrown.
        if (err.Number != 3031) throw;
    }
    dao::Database antiga;
    QString conexaoAntiga;
    // The first earlier string that opens the file wins. It is kept so NewPassword receives the
    // old password.
    for (const QString& c : fConexoesAnteriores()) {
        try {
            antiga = dao::OpenDatabase(local, true, false, c);
            conexaoAntiga = c;
            break;
        } catch (const dao::ErroJet& err) {
            ocupada(err);
            if (err.Number != 3031) throw;
        }
    }
    if (!antiga.IsOpen()) {
        e_.dialogos.mostrar(QStringLiteral("A base de dados do Velto não se encontra na versão 9!"), msg::vbCritical,
                            e_.sTituloPrograma);
        e_.fim.encerrar(1);
    }
    if (antiga.ExisteTabela(QStringLiteral("TABELA_CONFIG"))) {
        dao::Recordset rs =
            antiga.OpenRecordset(QStringLiteral("SELECT Versao FROM TABELA_CONFIG"), dao::dbOpenSnapshot);
        // With no row in TABELA_CONFIG the method returns without changing the password.
        if (rs.Eof()) {
            rs.Close();
            antiga.Close();
            return;
        }
        // Only the first character of the version counts, so "6.3" gives 6 and sends the file to
        // the converter.
        const int principal = dialeto::textoDoValor(rs.Value(QStringLiteral("Versao"))).left(1).toInt();
        rs.Close();
        if (principal < 7) {
            antiga.Close();
            // Atualizar_6x7 always finishes by calling e_.fim.encerrar(1).
            Atualizar_6x7(QString());
        }
    }
    antiga.NewPassword(semPrefixoSenha(conexaoAntiga), semPrefixoSenha(senha));
    antiga.Close();
}

void Camada_BaseDados::Atualizar_6x7(const QString& vBase) {
    try {
        // A name without "/" is taken from the application folder. The open database is closed
        // first, so the detached converter receives the file path.
        QString base = vBase.isEmpty() ? QStringLiteral("Velto.mdb") : vBase;
        if (!base.contains(QLatin1Char('/'))) base = fIncluiBarraCaminho(e_.sCaminhoAplicativo) + base;
        fecharBase();
        const QString conversor = fIncluiBarraCaminho(e_.sCaminhoAplicativo) + "Dlls/AtualizaDB6x7.DLL";
        if (Outros_Arquivos_ExisteArquivo(conversor))
            QProcess::startDetached(conversor, {base});
        else
            e_.dialogos.mostrar(QStringLiteral("Não foi encontrada a DLL de conversão do banco de dados."),
                                msg::vbCritical, e_.sTituloPrograma);
    } catch (const ProcessoEncerrado&) {
        throw;
    } catch (...) {
        const ErroNumerado err = erroCapturado();
        e_.dialogos.mostrar(
            "Error n°:" + QString::number(err.Number) + " (" + err.Description + ") em Camada_BaseDados.Atualizar_6x7",
            msg::vbOKOnly, e_.sTituloPrograma);
    }
    // Reached whether the converter started, was missing or failed; only ProcessoEncerrado leaves
    // earlier.
    e_.fim.encerrar(1);
}

}  // namespace zev
