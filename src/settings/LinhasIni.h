#pragma once
// An INI file held as its raw lines, so that a write changes only the line it means and keeps comments,
// unknown lines, encodings and line endings of every other line byte for byte. Sections and keys are
// found without regard to case and the first match wins. Parsing never fails: any line that is neither a
// section nor a key is kept as it is.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace zev::perfil {

class LinhasIni {
public:
    explicit LinhasIni(const QByteArray& conteudo);

    // The value of the first `chave` in the first section `secao`; nullopt when either is missing.
    std::optional<QString> valor(const QString& secao, const QString& chave) const;
    // Sets the value, adding the key (at the end of the section) or the section (at the end) as needed.
    void definir(const QString& secao, const QString& chave, const QString& valor);
    QByteArray conteudo() const;

private:
    enum class Tipo { Outra, Secao, Chave };
    struct Linha {
        QByteArray bruta;  // as read, without the "\n" but with a "\r" before it
        Tipo tipo = Tipo::Outra;
        QString nome;   // section or key name, trimmed
        QString valor;  // key value, trimmed and without surrounding quotes
    };

    static Linha analisar(const QByteArray& bruta);
    std::optional<size_t> secao(const QString& nome) const;
    std::optional<size_t> chave(size_t inicioSecao, const QString& nome) const;
    size_t fimSecao(size_t inicioSecao) const;  // position after the section's last non-blank line
    Linha novaLinha(const QString& texto) const;

    std::vector<Linha> linhas_;
    bool crlf_ = false;
};

}  // namespace zev::perfil
