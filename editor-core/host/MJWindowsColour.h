#pragma once
// A colour setting that is either a colour of its own (type 0) or one of
// eighteen system colours, followed as the desktop's colours change. The
// custom colour is kept while a system colour is chosen, so that choosing
// type 0 again brings it back.

#include "MJUTIL/MJString.h"

#include <cstdint>

class MJWindowsColour
{
public:
    enum Type : int
    {
        CustomColour = 0,
        ControlBackgroundColour = 1,
        LightColour = 2,
        HighlightColour = 3,
        ShadowColour = 4,
        DarkShadowColour = 5,
        TextColour = 6,
        SelectedTextColour = 7,
        GreyedTextColour = 8,
        ButtonTextColour = 9,
        SelectedItemColour = 10,
        ToolTipTextColour = 11,
        ToolTipBackgroundColour = 12,
        MenuTextColour = 13,
        MenuBackgroundColour = 14,
        ScrollbarBackgroundColour = 15,
        WindowBackgroundColour = 16,
        MDIBackgroundColour = 17,
        DesktopBackgroundColour = 18
    };
    static constexpr int ms_total_types = 19;

    // The control background, custom colour 0.
    MJWindowsColour();
    // colour is 0x00BBGGRR.
    MJWindowsColour(Type type, unsigned long colour);

    // Equal when both the types and the custom colours are, whatever the type.
    bool operator==(const MJWindowsColour& other) const;
    bool operator!=(const MJWindowsColour& other) const { return !(*this == other); }

    Type GetType() const { return m_type; }
    // Sets the type only; the custom colour is kept.
    void SetWindowsType(Type type) { m_type = type; }
    unsigned long GetCustomColour() const { return m_customColour; }
    // Makes this the custom colour (type 0).
    void SetCustomColour(unsigned long colour);

    // The custom colour for type 0, else the system colour as it is now.
    unsigned long GetColour() const;
    int GetSystemColourIndex() const { return GetSystemColourIndex(m_type); }

    // The name shown to the user, from the core's string table.
    static MJString GetTypeName(Type type);
    // The name the type is stored under.
    static MJString GetTypePersistName(Type type);
    // The system colour index of the type (0 for the custom colour, unused).
    static int GetSystemColourIndex(Type type);

private:
    struct TypeInfo
    {
        Type m_type;
        int m_systemColourIndex;
        unsigned m_nameId;
        const char* m_persistName;
    };
    // One record per type, indexed by the type.
    static const TypeInfo ms_type_info[ms_total_types];

    Type m_type;
    unsigned long m_customColour;
};
