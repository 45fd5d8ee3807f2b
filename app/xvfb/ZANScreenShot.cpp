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
//   ZANScreenShot --differ one.png other.png left top right bottom tolerance [dx dy]
//       prints how many pixels of the rectangle differ between two saved
//       pictures by more than the tolerance in a colour channel; with dx
//       and dy, the other picture's rectangle is that one moved by them.
//   ZANScreenShot --bounds picture.png left top right bottom RRGGBB
//       prints the smallest rectangle (left top right bottom, right and
//       bottom outside it) that holds every pixel of the rectangle of a saved
//       picture that has exactly that colour; exit code 1 when none has.
//   ZANScreenShot --rows picture.png left top right bottom RRGGBB
//   ZANScreenShot --columns picture.png left top right bottom RRGGBB
//       prints the runs of rows (columns) of the rectangle that hold a pixel
//       of another colour, one "first end" line a run (end outside it): the
//       buttons of a bar, the lines of a list, the labels of a tab strip.
//   ZANScreenShot --spans picture.png left top right bottom RRGGBB gap [tolerance]
//       prints, one "left right" a line from left to right, the runs of
//       columns of the rectangle that hold a pixel of that colour (or, with
//       a tolerance, one within it in every channel: smoothed text), runs
//       apart by no more than gap empty columns joined (the words of a row
//       of labels, the buttons of a row); exit code 1 when there is none.
//   ZANScreenShot --samples picture.png left top right bottom step
//       prints, as a JSON list, the colours of a saved picture at every
//       step-th pixel of the rectangle, placed from its top left corner;
//       a pixel whose neighbours differ from it (an edge, drawn smoothed one
//       way by one renderer and another by the next) is left out.
//
// Exit code 2 for a usage error or a picture that could not be read or
// written.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
                         "--steady out.png [ms] | --count picture.png l t r b RRGGBB | "
                         "--differ one.png other.png l t r b tolerance [dx dy] | "
                         "--bounds picture.png l t r b RRGGBB | "
                         "--rows|--columns picture.png l t r b RRGGBB | "
                         "--spans picture.png l t r b RRGGBB gap [tolerance] | "
                         "--samples picture.png l t r b step\n");
    return 2;
}

// A saved picture as 32-bit RGB; a null image (and a message) when it cannot
// be read.
QImage Read(const QString& path)
{
    const QImage picture(path);
    if (picture.isNull())
    {
        std::fprintf(stderr, "ZANScreenShot: cannot read %s\n", path.toLocal8Bit().constData());
        return picture;
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Whole numbers from the arguments, from the first given; false when one is
// not a number.
bool Numbers(const QStringList& arguments, int first, int* numbers, int count)
{
    bool ok = true;
    for (int i = 0; i < count && ok; ++i)
        numbers[i] = arguments[first + i].toInt(&ok);
    return ok;
}

int ChannelDistance(QRgb one, QRgb other)
{
    return std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                     std::abs(qBlue(one) - qBlue(other))});
}

// Prints how many pixels of the rectangle differ by more than the tolerance.
int Differ(const QStringList& arguments)
{
    int numbers[7] = {0, 0, 0, 0, 0, 0, 0};
    const int given = static_cast<int>(arguments.size()) - 4;
    if ((given != 5 && given != 7) || !Numbers(arguments, 4, numbers, given) || numbers[4] < 0)
        return Usage();
    const QImage one = Read(arguments[2]);
    const QImage other = Read(arguments[3]);
    if (one.isNull() || other.isNull())
        return 2;
    const int dx = numbers[5];
    const int dy = numbers[6];
    // Only what lies in both pictures is compared.
    const int left = std::max({numbers[0], 0, -dx});
    const int top = std::max({numbers[1], 0, -dy});
    const int right = std::min({numbers[2], one.width(), other.width() - dx});
    const int bottom = std::min({numbers[3], one.height(), other.height() - dy});
    if (right - left < numbers[2] - numbers[0] || bottom - top < numbers[3] - numbers[1])
    {
        std::fprintf(stderr, "ZANScreenShot: the rectangle is not inside both pictures\n");
        return 2;
    }
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += ChannelDistance(one.pixel(x, y), other.pixel(x + dx, y + dy)) > numbers[4];
    std::printf("%ld\n", count);
    return 0;
}

// The rectangle and the colour of --count and --bounds; false when one is
// not a number.
bool RectangleAndColour(const QStringList& arguments, int* rectangle, QRgb& colour)
{
    bool ok = false;
    colour = arguments[7].toUInt(&ok, 16) & 0xFFFFFF;
    return Numbers(arguments, 3, rectangle, 4) && ok;
}

// Calls visit with each point of the rectangle that lies in the picture and
// has the colour.
template <typename Visit>
void ForEachOfColour(const QImage& picture, const int* rectangle, QRgb colour, Visit visit)
{
    const int right = std::min(rectangle[2], picture.width());
    const int bottom = std::min(rectangle[3], picture.height());
    for (int y = std::max(rectangle[1], 0); y < bottom; ++y)
        for (int x = std::max(rectangle[0], 0); x < right; ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == colour)
                visit(x, y);
}

// Prints how many pixels of the rectangle have the colour.
int Count(const QStringList& arguments)
{
    int rectangle[4];
    QRgb colour = 0;
    if (!RectangleAndColour(arguments, rectangle, colour))
        return Usage();
    const QImage picture = Read(arguments[2]);
    if (picture.isNull())
        return 2;
    long count = 0;
    ForEachOfColour(picture, rectangle, colour, [&](int, int) { ++count; });
    std::printf("%ld\n", count);
    return 0;
}

// Prints the box round the pixels of one colour.
int Bounds(const QStringList& arguments)
{
    int rectangle[4];
    QRgb colour = 0;
    if (!RectangleAndColour(arguments, rectangle, colour))
        return Usage();
    const QImage picture = Read(arguments[2]);
    if (picture.isNull())
        return 2;
    QRect box;
    ForEachOfColour(picture, rectangle, colour, [&](int x, int y) { box |= QRect(x, y, 1, 1); });
    if (box.isEmpty())
        return 1;
    std::printf("%d %d %d %d\n", box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    return 0;
}

// Prints the runs of rows (or of columns) of the rectangle that hold a pixel
// of another colour than the one given, one "first end" line a run.
int Runs(const QStringList& arguments, bool rows)
{
    int rectangle[4];
    QRgb colour = 0;
    if (!RectangleAndColour(arguments, rectangle, colour))
        return Usage();
    const QImage picture = Read(arguments[2]);
    if (picture.isNull())
        return 2;
    const int left = std::max(rectangle[0], 0);
    const int top = std::max(rectangle[1], 0);
    const int right = std::min(rectangle[2], picture.width());
    const int bottom = std::min(rectangle[3], picture.height());
    // Along the runs' direction from a to b; across them from c to d.
    const int a = rows ? top : left, b = rows ? bottom : right;
    const int c = rows ? left : top, d = rows ? right : bottom;
    int start = -1;
    for (int i = a; i <= b; ++i)
    {
        bool other = false;
        for (int j = c; i < b && j < d && !other; ++j)
            other = (picture.pixel(rows ? j : i, rows ? i : j) & 0xFFFFFF) != colour;
        if (other && start < 0)
            start = i;
        else if (!other && start >= 0)
        {
            std::printf("%d %d\n", start, i);
            start = -1;
        }
    }
    return 0;
}

// Prints the runs of columns that hold the colour, close runs joined.
int Spans(const QStringList& arguments)
{
    int rectangle[4];
    QRgb colour = 0;
    bool ok = false;
    const int gap = arguments[8].toInt(&ok);
    if (!ok || gap < 0 || !RectangleAndColour(arguments, rectangle, colour))
        return Usage();
    const int tolerance = arguments.size() > 9 ? arguments[9].toInt(&ok) : 0;
    if (!ok || tolerance < 0)
        return Usage();
    const QImage picture = Read(arguments[2]);
    if (picture.isNull())
        return 2;
    std::vector<bool> held(static_cast<std::size_t>(std::max(rectangle[2] - rectangle[0], 0)));
    const int right = std::min(rectangle[2], picture.width());
    const int bottom = std::min(rectangle[3], picture.height());
    for (int y = std::max(rectangle[1], 0); y < bottom; ++y)
        for (int x = std::max(rectangle[0], 0); x < right; ++x)
            if (ChannelDistance(picture.pixel(x, y), colour) <= tolerance)
                held[static_cast<std::size_t>(x - rectangle[0])] = true;
    int start = -1;
    int last = -1;
    bool any = false;
    for (int x = 0; x < static_cast<int>(held.size()); ++x)
    {
        if (!held[static_cast<std::size_t>(x)])
            continue;
        if (start >= 0 && x - last - 1 > gap)
        {
            std::printf("%d %d\n", rectangle[0] + start, rectangle[0] + last + 1);
            start = -1;
        }
        if (start < 0)
            start = x;
        last = x;
        any = true;
    }
    if (start >= 0)
        std::printf("%d %d\n", rectangle[0] + start, rectangle[0] + last + 1);
    return any ? 0 : 1;
}

// Prints the colours at every step-th pixel of the rectangle whose eight
// neighbours are of its colour, as samples placed from the rectangle's corner.
int Samples(const QStringList& arguments)
{
    int numbers[5];
    if (!Numbers(arguments, 3, numbers, 5) || numbers[4] <= 0)
        return Usage();
    const QImage picture = Read(arguments[2]);
    if (picture.isNull())
        return 2;
    const int left = std::max(numbers[0], 1);
    const int top = std::max(numbers[1], 1);
    const int right = std::min(numbers[2], picture.width() - 1);
    const int bottom = std::min(numbers[3], picture.height() - 1);
    const auto plain = [&](int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ChannelDistance(picture.pixel(x, y), picture.pixel(x + dx, y + dy)) > 4)
                    return false;
        return true;
    };
    std::printf("[");
    const char* separator = "";
    for (int y = top; y < bottom; y += numbers[4])
        for (int x = left; x < right; x += numbers[4])
        {
            if (!plain(x, y))
                continue;
            const QRgb colour = picture.pixel(x, y);
            std::printf("%s{\"x\": %d, \"y\": %d, \"rgb\": [%d, %d, %d]}", separator,
                        x - numbers[0], y - numbers[1], qRed(colour), qGreen(colour),
                        qBlue(colour));
            separator = ",\n";
        }
    std::printf("]\n");
    return 0;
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
    if ((arguments.size() == 9 || arguments.size() == 11) && arguments[1] == "--differ")
        return Differ(arguments);
    if (arguments.size() == 8 && arguments[1] == "--bounds")
        return Bounds(arguments);
    if ((arguments.size() == 9 || arguments.size() == 10) && arguments[1] == "--spans")
        return Spans(arguments);
    if (arguments.size() == 8 && arguments[1] == "--samples")
        return Samples(arguments);
    if (arguments.size() == 8 && (arguments[1] == "--rows" || arguments[1] == "--columns"))
        return Runs(arguments, arguments[1] == "--rows");
    if (arguments.size() == 8 && arguments[1] == "--count")
        return Count(arguments);
    return Usage();
}
