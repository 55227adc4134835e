#pragma once
// Files this program checked and found its own (the batches waiting in the server's Dados folder), known
// by their identity on disk: device, inode, size, and the modification and change times to the
// nanosecond. Another file put in the place of one, or the same file written since (even with its
// modification time set back: the change time cannot be), has another identity and is not known.
//
// The memory survives a restart in a record file: a header line, then one line per file with its own
// checksum, appended as files are learnt; it is rewritten whole (a temporary file renamed over it) when it
// is loaded and when it holds many lines of files gone. A line that fails its checksum, a record of another
// format, machine or folder only costs a new check of the files it would have named: a file is known only
// when its identity now equals the one recorded for its very path. A record that cannot be read or written
// leaves the memory to this process. Nothing raises.
#include <QHash>
#include <QString>
#include <optional>

namespace zev {

struct IdentidadeArquivo {
    quint64 dispositivo = 0;
    quint64 inode = 0;
    qint64 tamanho = 0;
    qint64 modificadoS = 0, modificadoNs = 0;
    qint64 alteradoS = 0, alteradoNs = 0;  // the change time (ctime)
    bool operator==(const IdentidadeArquivo&) const = default;
};

// The identity of the regular file at caminho; none when it is missing or no regular file.
std::optional<IdentidadeArquivo> fIdentidadeArquivo(const QString& caminho);

class ArquivosReconhecidos {
public:
    // The record file; "" keeps the memory in this process only. Naming another file forgets the memory and
    // loads that record.
    void definirRegistro(const QString& arquivo);

    // caminho had this identity when it was learnt.
    bool conhecido(const QString& caminho, const IdentidadeArquivo& identidade) const;
    // caminho, with the identity it had when it was checked, is ours.
    void aprender(const QString& caminho, const IdentidadeArquivo& identidade);

private:
    void carregar();
    void reescrever();
    void acrescentar(const QByteArray& texto);

    QString registro_;
    QHash<QString, IdentidadeArquivo> conhecidos_;
    qsizetype linhasNoRegistro_ = 0;  // lines of files in the record file, gone ones included
};

}  // namespace zev
