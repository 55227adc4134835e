#pragma once
// The computer item and the computer collection shared by every stage: the server first, then the
// PDVs by number, addressed by 1-based position. Loading, saving and checking computers belong to the
// registry; this file only holds the data.
#include <QString>
#include <vector>

namespace zev {

struct claCOMPUTADORES {
    long ID = 0;
    long Numero = 0;
    QString Nome;
    QString Caminho;
    bool Servidor = false;
    bool CargaTotal = false;  // a full load was asked for this PDV
    bool Conectado = false;   // set by the connection check of every cycle

    void Add(long newID, long newNumero, const QString& newNome, const QString& newCaminho, bool newServidor,
             bool newCargaTotal, bool newConectado)
    {
        ID = newID;
        Numero = newNumero;
        Nome = newNome;
        Caminho = newCaminho;
        Servidor = newServidor;
        CargaTotal = newCargaTotal;
        Conectado = newConectado;
    }
};

class colecCOMPUTADORES_t {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    claCOMPUTADORES& Item(int posicao) { return itens_.at(static_cast<size_t>(posicao - 1)); }  // 1-based
    const claCOMPUTADORES& Item(int posicao) const { return itens_.at(static_cast<size_t>(posicao - 1)); }
    void Add(const claCOMPUTADORES& c) { itens_.push_back(c); }
    void Clear() { itens_.clear(); }
    auto begin() { return itens_.begin(); }
    auto end() { return itens_.end(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<claCOMPUTADORES> itens_;
};

}  // namespace zev
