#pragma once
// The record of the last communication cycle, for whoever looks at the shop from outside the service
// (`zev --status`, the Monitor page): when it started, when it ended and how, and the interval the service
// runs at. It lives in the working folder as "ZEV_Ciclo.json", rewritten whole at each start and end of a
// cycle through a temporary file and a rename, so a reader never sees half a record. A cycle that started
// and never ended (the process killed, or still running) shows a start later than its end. A record that
// cannot be written is reported in the error log and the cycle goes on; one that cannot be read is absent.
#include "base/Estado.h"

#include <QDateTime>
#include <optional>

namespace zev {

struct RegistroCiclo {
    QDateTime inicio;    // the last cycle's start
    QDateTime fim;       // the end of the last cycle that ended
    QString resultado;   // of that cycle: kConcluido, kConcluidoComErros or kInterrompido
    qint64 intervaloMs = 0;

    static inline const QString kConcluido = QStringLiteral("concluído");
    static inline const QString kConcluidoComErros = QStringLiteral("concluído com erros");
    static inline const QString kInterrompido = QStringLiteral("interrompido");

    bool emCiclo() const { return inicio.isValid() && (!fim.isValid() || inicio > fim); }
};

QString fArquivoUltimoCiclo(const QString& pastaTrabalho);
std::optional<RegistroCiclo> fLerUltimoCiclo(const QString& pastaTrabalho);

// What the cycle driver keeps of its cycles: the record at the start and at the end of each.
class UltimoCiclo {
public:
    explicit UltimoCiclo(Estado& e) : e_(e) {}
    void iniciar();
    // `completo`: every stage the cycle had to run was run. Errors logged since the start count.
    void terminar(bool completo);
    const RegistroCiclo& registro() const { return registro_; }

private:
    qint64 tamanhoLogErro() const;
    void gravar();

    Estado& e_;
    RegistroCiclo registro_;
    qint64 logErroNoInicio_ = 0;
};

}  // namespace zev
