#pragma once
// The clock every part of ZEV reads: wall time for names and log lines, a monotonic count for waits
// (so a wait across midnight or a clock change still ends on time). Tests use RelogioTeste to set
// and move time without sleeping.
#include <QDateTime>
#include <QElapsedTimer>

namespace zev {

class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const = 0;      // local wall time
    virtual qint64 monotonicoMs() const = 0;  // milliseconds on a clock that never goes back
};

class RelogioSistema final : public Relogio {
public:
    RelogioSistema() { inicio_.start(); }
    QDateTime agora() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicoMs() const override { return inicio_.elapsed(); }

private:
    QElapsedTimer inicio_;
};

// A clock that only moves when told to; both readings advance together.
class RelogioTeste final : public Relogio {
public:
    explicit RelogioTeste(const QDateTime& inicio = QDateTime(QDate(2026, 12, 11), QTime(14, 5, 33)))
        : agora_(inicio) {}
    QDateTime agora() const override { return agora_; }
    qint64 monotonicoMs() const override { return mono_; }
    void definir(const QDateTime& t) { agora_ = t; }
    void avancarMs(qint64 ms)
    {
        agora_ = agora_.addMSecs(ms);
        mono_ += ms;
    }

private:
    QDateTime agora_;
    qint64 mono_ = 0;
};

}  // namespace zev
