// show_picture FILE: one full-screen window showing FILE pixel for pixel, the known desktop of
// an end-to-end test where the compositor draws no background of its own (KWin alone).
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QLabel picture;
    picture.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    picture.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture.setWindowTitle(QStringLiteral("known-picture"));
    picture.showFullScreen();
    return QApplication::exec();
}
