#pragma once
// Faults a test injects, one at a time: the Nth file operation (of any kind, or of one kind) fails with a
// chosen errno; the Nth statement the engine starts (or the Nth commit) fails with a chosen SQLite result code.
// Both count every call whether or not one fails, so a run without a fault tells how many there are, and
// both say what they failed.
#include "base/SistemaArquivosInterceptado.h"
#include "db/engine/VigiaInstrucoes.h"

#include <QString>
#include <QStringList>
#include <cerrno>
#include <optional>

namespace zev::teste {

class FalhasArquivos final : public SistemaArquivosInterceptado {
public:
    long falharNa = 0;  // the operation (from 1) that fails; 0: none
    int erro = EIO;
    std::optional<OperacaoArquivo> soDoTipo;  // count only operations of this kind

    long contadas() const { return long(feitas_.size()); }
    QString falhada() const { return falhada_; }  // "rename .../LOTE….mdb", empty while none failed
    const QStringList& feitas() const { return feitas_; }  // every operation counted, as falhada() tells one

protected:
    int antes(OperacaoArquivo operacao, const char* alvo) override;

private:
    QStringList feitas_;
    QString falhada_;
};

class FalhasInstrucoes final : public dao::GatilhoInstrucoes {
public:
    long falharNa = 0;  // the statement (from 1) that fails; 0: none
    int codigo = 10;    // SQLITE_IOERR
    bool soConfirmacoes = false;  // count only commits

    long contadas() const { return long(feitas_.size()); }
    QString falhada() const { return falhada_; }
    const QStringList& feitas() const { return feitas_; }
    int aoIniciar(const QString& sql) override;

private:
    QStringList feitas_;
    QString falhada_;
};

}  // namespace zev::teste
