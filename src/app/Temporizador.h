#pragma once
// The cycle timer: it fires every 30 seconds while enabled and runs the action it was given. The window
// and the headless service use the Qt timer; tests fire it by hand, so no test waits 30 seconds.
// Enabling an enabled timer restarts nothing; the action never runs while the timer is off.
#include <QTimer>
#include <functional>

namespace zev {

inline constexpr int kPeriodoTimerMs = 30000;

class Temporizador {
public:
    virtual ~Temporizador() = default;
    virtual void definirAcao(std::function<void()> acao) = 0;
    virtual void habilitar(bool ligado) = 0;
    virtual bool habilitado() const = 0;
};

class TemporizadorQt final : public Temporizador {
public:
    TemporizadorQt();
    void definirAcao(std::function<void()> acao) override;
    void habilitar(bool ligado) override;
    bool habilitado() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> acao_;
};

// Fired by the test: disparar() runs the action when the timer is enabled and tells whether it did.
class TemporizadorTeste final : public Temporizador {
public:
    void definirAcao(std::function<void()> acao) override { acao_ = std::move(acao); }
    void habilitar(bool ligado) override { ligado_ = ligado; }
    bool habilitado() const override { return ligado_; }
    bool disparar()
    {
        if (!ligado_ || !acao_)
            return false;
        acao_();
        return true;
    }

private:
    bool ligado_ = false;
    std::function<void()> acao_;
};

}  // namespace zev
