#pragma once
// Settings read back from a project file are taken only within the range
// their panel allows. A value that is not a finite number, or lies outside
// that range, becomes the setting's default and the load's report gets one
// line naming the record and the setting, so that neither the stage, the
// previews nor a publish ever meet a value the user could not have set.

class ZANStructuredFile;

namespace ZANStoredSetting
{
// Each answers true when the value was kept as read. `record` names what the
// setting belongs to ("Morph/Explode", "grid"), `setting` the setting itself
// ("across"), both as the report shows them.
bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting, int& value,
                 int low, int high, int defaultValue);
bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting, short& value,
                 short low, short high, short defaultValue);
bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting,
                 unsigned char& value, unsigned char low, unsigned char high,
                 unsigned char defaultValue);
bool KeepInRange(ZANStructuredFile* file, const char* record, const char* setting, double& value,
                 double low, double high, double defaultValue);

// An angle in degrees, taken modulo 360 into [0, 360): every stored angle
// turns as the user set it. Only a value that is not finite is damage.
bool KeepAngle(ZANStructuredFile* file, const char* record, const char* setting, int& degrees,
               int defaultValue);
bool KeepAngle(ZANStructuredFile* file, const char* record, const char* setting, double& degrees,
               double defaultValue);

// One line in the load's report for a setting replaced by its default, for
// checks the functions above do not cover (a choice among named values, a
// pair that must be in order).
void ReportReplaced(ZANStructuredFile* file, const char* record, const char* setting);
} // namespace ZANStoredSetting
