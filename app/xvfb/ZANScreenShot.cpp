// Saves the whole X screen as a PNG, for the program's session check.
//
//   ZANScreenShot out.png
//       takes the screen as it is now.
//   ZANScreenShot --changed before.png out.png [milliseconds]
//       looks at the screen until it differs from the picture before.png
//       (default for 3000 ms), then saves it; exit code 1 when it did not
//       change in that time (the screen is saved anyway).
//   ZANScreenShot --steady out.png [milliseconds]
//       waits until two looks 100 ms apart agree (at most the time given,
//       default 3000 ms), so that what was being drawn is on the picture.
//   ZANScreenShot --count picture.png left top right bottom RRGGBB
//       prints how many pixels of the rectangle (right and bottom outside
//       it) of a saved picture have exactly that colour.
//
// Exit code 2 for a usage error or a picture that could not be read or
// written.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
QImage Shoot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

int Save(const QImage& shot, const char* path)
{
    if (!shot.save(QString::fromLocal8Bit(path), "PNG"))
    {
        std::fprintf(stderr, "ZANScreenShot: cannot write %s\n", path);
        return 2;
    }
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: ZANScreenShot out.png | --changed before.png out.png [ms] | "
                         "--steady out.png [ms] | --count picture.png l t r b RRGGBB\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 2 && !arguments[1].startsWith("--"))
        return Save(Shoot(), argv[1]);

    if (arguments.size() >= 3 && arguments[1] == "--steady")
    {
        const int limit = arguments.size() > 3 ? arguments[3].toInt() : 3000;
        QElapsedTimer clock;
        clock.start();
        QImage last = Shoot();
        for (;;)
        {
            QThread::msleep(100);
            QImage now = Shoot();
            if (now == last || clock.elapsed() > limit)
                return Save(now, argv[2]);
            last = now;
        }
    }

    if (arguments.size() >= 4 && arguments[1] == "--changed")
    {
        const QImage before(arguments[2]);
        if (before.isNull())
        {
            std::fprintf(stderr, "ZANScreenShot: cannot read %s\n", argv[2]);
            return 2;
        }
        const QImage reference = before.convertToFormat(QImage::Format_RGB32);
        const int limit = arguments.size() > 4 ? arguments[4].toInt() : 3000;
        QElapsedTimer clock;
        clock.start();
        for (;;)
        {
            QImage now = Shoot();
            if (now != reference)
            {
                // What changed is given a moment to be drawn whole.
                QThread::msleep(150);
                return Save(Shoot(), argv[3]);
            }
            if (clock.elapsed() > limit)
            {
                const int saved = Save(now, argv[3]);
                return saved != 0 ? saved : 1;
            }
            QThread::msleep(50);
        }
    }
    if (arguments.size() == 8 && arguments[1] == "--count")
    {
        const QImage picture(arguments[2]);
        if (picture.isNull())
        {
            std::fprintf(stderr, "ZANScreenShot: cannot read %s\n", argv[2]);
            return 2;
        }
        bool ok = true;
        bool each = true;
        int bounds[4];
        for (int i = 0; i < 4; ++i)
        {
            bounds[i] = arguments[3 + i].toInt(&each);
            ok = ok && each;
        }
        const QRgb colour = arguments[7].toUInt(&each, 16);
        if (!ok || !each)
            return Usage();
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        const int right = std::min(bounds[2], rgb.width());
        const int bottom = std::min(bounds[3], rgb.height());
        long count = 0;
        for (int y = std::max(bounds[1], 0); y < bottom; ++y)
            for (int x = std::max(bounds[0], 0); x < right; ++x)
                count += (rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        std::printf("%ld\n", count);
        return 0;
    }
    return Usage();
}
