/*
 * Checks settings after they were read and puts a usable value in place of a bad one. The integer
 * overloads share one template, while doubles and angles have checks of their own because they can
 * be infinite or not a number. The caller's variable is changed in place, the answer tells whether
 * it stayed as it was, and warnings go to the report of the file, if there is one.
 */
#include "editor-core/model/ZANStoredSetting.h"

#include "basic/MJReport.h"
#include "editor-core/model/ZANStructuredFile.h"

#include <cmath>

namespace
{
// Null without a file or a report; the checks then still correct the value, silently.
MJReport* ReportOf(ZANStructuredFile* file)
{
    return file != nullptr ? file->GetReport() : nullptr;
}

template <typename T>
bool KeepIntegral(ZANStructuredFile* file, const char* record, const char* setting, T& value, T low,
                  T high, T defaultValue)
{
    // Both ends belong to the range: with 1 to 10, the values 1 and 10 are kept and 11 becomes the
    // default.
    if (value >= low && value <= high)
        return true;
    // The warning is made before the value is overwritten, because it quotes the value that was
    // read. The casts to long long let one format serve int, short and unsigned char.
    if (MJReport* report = ReportOf(file))
        report->ReportWarning("%s: the setting '%s' was %lld, outside %lld to %lld; %lld is used",
                              record, setting, static_cast<long long>(value),
                              static_cast<long long>(low), static_cast<long long>(high),
                              static_cast<long long>(defaultValue));
    value = defaultValue;
    return false;
}
} // namespace

namespace ZANStoredSetting
{
bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting, int& value,
                 int low, int high, int defaultValue)
{
    return KeepIntegral(file, record, setting, value, low, high, defaultValue);
}

bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting, short& value,
                 short low, short high, short defaultValue)
{
    return KeepIntegral(file, record, setting, value, low, high, defaultValue);
}

bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting,
                 unsigned char& value, unsigned char low, unsigned char high,
                 unsigned char defaultValue)
{
    return KeepIntegral(file, record, setting, value, low, high, defaultValue);
}

bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting, double& value,
                 double low, double high, double defaultValue)
{
    // NaN would fail the comparisons anyway; the finite test also turns away infinity when a bound
    // is itself infinite.
    if (std::isfinite(value) && value >= low && value <= high)
        return true;
    if (MJReport* report = ReportOf(file))
        report->ReportWarning("%s: the setting '%s' was %g, outside %g to %g; %g is used", record,
                              setting, value, low, high, defaultValue);
    value = defaultValue;
    return false;
}

bool KeepAngle(ZANStructuredFile*, const char*, const char*, int& degrees, int)
{
    // Every int is an angle; the remainder is taken on a wider type so that
    // the most negative value turns as the others do.
    long long turned = static_cast<long long>(degrees) % 360;
    // The remainder has the sign of the angle: -90 stays -90 and becomes 270, while 725 gives 5.
    if (turned < 0)
        turned += 360;
    // False here means only that the angle was turned, as 360 is to 0; no warning is sent for
    // that.
    const bool kept = turned == degrees;
    degrees = static_cast<int>(turned);
    return kept;
}

bool KeepAngle(ZANStructuredFile* file, const char* record, const char* setting, double& degrees,
               double defaultValue)
{
    if (!std::isfinite(degrees))
    {
        if (MJReport* report = ReportOf(file))
            report->ReportWarning("%s: the angle '%s' was not a number; %g is used", record,
                                  setting, defaultValue);
        degrees = defaultValue;
        return false;
    }
    // fmod keeps the sign as % does, so -450.0 gives -90.0 and then 270.0.
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0.0)
        turned += 360.0;
    // -1e-17 turns into 360 in doubles: it is 0.
    if (turned >= 360.0)
        turned = 0.0;
    const bool kept = turned == degrees;
    degrees = turned;
    return kept;
}

void ReportReplaced(ZANStructuredFile* file, const char* record, const char* setting)
{
    if (MJReport* report = ReportOf(file))
        report->ReportWarning("%s: the setting '%s' was damaged; its default is used", record,
                              setting);
}
} // namespace ZANStoredSetting
