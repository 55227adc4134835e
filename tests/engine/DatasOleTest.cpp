// Stored dates follow the wall clock whatever the machine's time zone: a shop in a zone with daylight saving,
// or whose 1899 local mean time differs from its standard offset, must store the same numbers as any other.
#include <gtest/gtest.h>

#include <QDateTime>
#include <ctime>

#include "db/engine/Dao.h"

using namespace zev::dao;

namespace {

// Runs the body with TZ set to zona, then puts the old value back.
class FusoHorario {
public:
    explicit FusoHorario(const char* zona) : antigo_(qgetenv("TZ")), tinha_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoHorario()
    {
        if (tinha_)
            qputenv("TZ", antigo_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray antigo_;
    bool tinha_;
};

TEST(DatasOle, WallClockValueWhateverTheZone)
{
    const struct {
        QDateTime t;
        double ole;
    } casos[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2026, 1, 15), QTime(12, 0)), 46037.5},   // southern summer time
        {QDateTime(QDate(2026, 7, 15), QTime(18, 0)), 46218.75},  // northern summer time
        {QDateTime(QDate(2018, 2, 17), QTime(23, 30)), 43148.0 + 23.5 / 24},
    };
    for (const char* zona : {"UTC", "America/Sao_Paulo", "Europe/Berlin", "America/New_York"}) {
        FusoHorario fuso(zona);
        for (const auto& c : casos) {
            EXPECT_NEAR(paraDataOle(c.t), c.ole, 1e-9) << zona << " " << c.t.toString(Qt::ISODate).toStdString();
            const QDateTime lida = deDataOle(c.ole);
            EXPECT_EQ(lida.date(), c.t.date()) << zona << " " << c.ole;
            EXPECT_EQ(lida.time(), c.t.time()) << zona << " " << c.ole;
        }
    }
}

}  // namespace
