// The program `zev`: for now it answers --version; the service and the window come with the start-up.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << "ZEV " << ZEV_VERSAO << "\n";
        return 0;
    }
    QTextStream(stderr) << "uso: zev --version\n";
    return 2;
}
