#pragma once
// Translations kept by statement shape: the statement's tokens with every literal's value left out (its
// kind and quote kept). A shape translated once is a mold whose holes take the next statement's literals,
// so a run of INSERTs that differ only in their values is tokenized but not parsed again. A shape whose
// translation looks at a literal's value (a LIKE pattern, CVDATE('...'), a negated date) is remembered as
// such and always translated in full; so is any statement the mold cannot fill. Errors are the translator's.
#include "db/engine/LexicoJet.h"
#include "db/engine/TradutorJet.h"

#include <QHash>
#include <optional>

namespace zev::dao::jet {

class MoldesJet {
public:
    // The same Comando jet::traduzir gives, for a qualificar that stays the same between calls.
    Comando traduzir(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos = {},
                     const QualificadorArquivo& arquivos = {});
    void limpar() { moldes_.clear(); }
    qsizetype quantidade() const { return moldes_.size(); }

private:
    struct Molde {
        bool reutilizavel = false;
        Comando comando;              // sql unused
        struct Buraco {
            int token;         // whose literal goes in the hole
            bool dataDoTexto;  // the date the text names (CVDATE), not the literal itself
        };
        std::vector<QString> partes;  // text between the holes: one more than buracos
        std::vector<Buraco> buracos;
        std::optional<QString> preencher(const std::vector<Token>& tokens) const;
    };
    static Molde moldar(const QString& jet, const Qualificador& qualificar, const TiposColunas& tipos,
                        const QualificadorArquivo& arquivos, const std::vector<Token>& tokens,
                        const Comando& traduzido);

    QHash<QString, Molde> moldes_;
};

// The shape of a tokenized statement; empty when it cannot serve as a key (a mark in a bracketed name, huge names).
QString formaDe(const std::vector<Token>& tokens);

}  // namespace zev::dao::jet
