// Opening something under a database's name that is no regular file: a pipe or a device must be
// refused at once as an unrecognised database, never waited on, and leave no lock file behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <chrono>
#include <future>

#include "AjudaEngine.h"

using namespace zev::dao;
using namespace zev::dao::teste;

namespace {

TEST(ArquivosEspeciais, APipeOrADeviceIsRefusedAtOnceAsAnUnrecognisedDatabase)
{
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath("Pdv.mdb");
    const QString dispositivo = pasta.filePath("Velto.mdb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", dispositivo));

    const struct {
        const char* caso;
        QString caminho;
        QString connect;
    } casos[] = {
        {"a pipe", fifo, ""},
        {"a pipe, with a password", fifo, ";pwd=quintafo"},
        {"a device", dispositivo, ""},
        {"a device, with a password", dispositivo, ";pwd=quintafo"},
    };
    for (const auto& c : casos) {
        auto abertura = std::async(std::launch::async, [&] {
            return numeroDoErro([&] { OpenDatabase(c.caminho, false, false, c.connect).Close(); });
        });
        if (abertura.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Give the blocked open the writer it waits for, so the test ends instead of hanging.
            const int escritor = ::open(QFile::encodeName(c.caminho).constData(), O_WRONLY | O_NONBLOCK);
            if (escritor >= 0) ::close(escritor);
            ADD_FAILURE() << c.caso << ": the open waited on the file";
        }
        EXPECT_EQ(abertura.get(), 3343) << c.caso;
        EXPECT_FALSE(QFile::exists(c.caminho.chopped(4) + ".ldb")) << c.caso;
    }
}

}  // namespace
