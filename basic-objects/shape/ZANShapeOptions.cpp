/*
 * Holds the shape editor's options: handle looks, paste offset, pen and morph settings, fill
 * presets and the current line and fill. The constructor sets the defaults, partly through
 * ResetOptions, and ReadOptions builds a fresh object to take its fallback values from. Reading
 * and writing use the same node and value names, which must stay in step. Damage is contained at
 * the smallest level that catches it, so a bad group of handles or presets does not cost the other
 * options. GetShapeOptions is the way in for other code and always yields an object.
 */
#include "basic-objects/shape/ZANShapeOptions.h"

#include "basic-objects/shape/ZANShapeOptionsEditControl.h"

#include "basic/MJNamedTreeStorage.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"

#include <string>

namespace
{
constexpr const char* ms_node_name = "Shape Options";
constexpr int ms_priority = 100;
// Indexed by handle type, for reading and writing alike. Changing the order or a name would
// disconnect handle styles that users have already stored.
const char* const ms_handle_names[ZANShapeOptions::ms_total_handle_types] = {
    "Point", "PointSelected", "PointSelectedSlave", "Control"};

MJString PresetName(int index)
{
    return MJString(("Preset" + std::to_string(index)).c_str());
}

void ReadPresets(MJNamedTreeStorage& storage, const char* node,
                 std::array<ZANShapeFillStyle, ZANShapeOptions::ms_total_presets>& presets)
{
    // Each preset gets this default as its own fallback. If the failure reaches the catch below,
    // for instance because the node is missing, all presets are replaced, including those already
    // read.
    const ZANShapeFillStyle preset = ZANShapeOptions::DefaultPreset();
    try
    {
        MJNamedTreeStorage::Node opened(storage, node);
        for (int i = 0; i < ZANShapeOptions::ms_total_presets; ++i)
            presets[i].Read(storage, PresetName(i), preset);
    }
    catch (const MJNamedTreeStorage::ReadFailedException&)
    {
        presets.fill(preset);
    }
}

void WritePresets(MJNamedTreeStorage& storage, const char* node,
                  const std::array<ZANShapeFillStyle, ZANShapeOptions::ms_total_presets>& presets)
{
    MJNamedTreeStorage::Node opened(storage, node);
    for (int i = 0; i < ZANShapeOptions::ms_total_presets; ++i)
        presets[i].Write(storage, PresetName(i));
}

} // namespace

const MJOSGUID ZANShapeOptions::ms_class_GUID{
    0x061131FDu, 0x7B00, 0x48BA, {0xB2, 0x9D, 0x79, 0x71, 0xB2, 0x4A, 0x30, 0xD0}};

ZANShapeFillStyle ZANShapeOptions::DefaultPreset()
{
    // Both ends are opaque white, so the gradient looks like a plain white fill until it is
    // edited. The bitmap presets start from this same gradient fill.
    const std::uint32_t colours[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    const std::uint8_t ratios[2] = {0, 255};
    MJColourGradient gradient;
    gradient.Set(2, colours, ratios);
    ZANTransformation identity;
    identity.SetIdentity();
    const int angle = 0;
    ZANShapeFillStyle preset(false);
    preset.Set(ZANShapeFillStyle::KindGradient, nullptr, &gradient, nullptr, &identity, &angle);
    return preset;
}

ZANShapeOptions::ZANShapeOptions()
{
    // The current line and the presets are set here and not in ResetOptions, so a reset leaves the
    // user's current line and presets alone.
    m_currentLineStyle.m_mask = ZANShapeLineStyle::PartAll;
    m_currentLineStyle.m_style = ZANShapeLineStyle::StyleSolid;
    // Twips, so 3 pixels at 20 twips each; this differs from the line style's own default width.
    m_currentLineStyle.m_width = 60;
    m_currentLineStyle.m_colour = 0xFF000000u;
    m_gradientPresets.fill(DefaultPreset());
    m_bitmapPresets.fill(DefaultPreset());
    ResetOptions();
}

ZANShapeOptions::~ZANShapeOptions() = default;

// The constructor calls this too, so a value changed here also becomes the fallback that
// ReadOptions uses.
void ZANShapeOptions::ResetOptions()
{
    m_toolPropertiesPlacement = MJWindowPlacement();
    m_toolPropertiesPlacement.SetPlacement(MJWindowPlacement::Minimized);
    using H = MJVEHandleStyle;
    m_handleStyles[HandlePoint] = H(H::Circle | H::Outline, 5, 1, 0, 0xFF000000u, 0xFFF0CAA6u);
    m_handleStyles[HandlePointSelected] =
        H(H::Circle | H::Outline, 5, 1, 0, 0xFF000000u, 0xFFFFFFFFu);
    m_handleStyles[HandlePointSelectedSlave] =
        H(H::Circle | H::Outline, 8, 2, 0, 0xFFF0CAA6u, 0xFF000080u);
    m_handleStyles[HandleControl] = H(H::Square | H::Outline, 6, 1, 0, 0xFF000000u, 0xFF0000FFu);
    m_controlStemColour = 0xFF000000u;
    m_showAllControlPoints = false;
    m_pasteOffset = 10;
    m_penInterpolation = ZANShapeInterpolationSettings();
    m_morphInterpolation = ZANShapeInterpolationSettings();
    // The morph tool starts from the same interpolation settings as the pen, apart from this
    // smoothness.
    m_morphInterpolation.m_smoothness = 80;
    m_morphSettings = ZANShapeMorphSettings();
}

void ZANShapeOptions::ReadOptions(MJNamedTreeStorage& storage)
{
    // A new object provides every fallback, which keeps the default values in one place.
    const ZANShapeOptions defaults;
    try
    {
        MJNamedTreeStorage::Node node(storage, ms_node_name);
        storage.ReadColour("ControlStemColour", m_controlStemColour, defaults.m_controlStemColour,
                           true);
        storage.ReadBool("ShowAllControlPoints", m_showAllControlPoints,
                         defaults.m_showAllControlPoints);
        m_toolPropertiesPlacement.Read(storage, "ToolPropertiesPos",
                                       defaults.m_toolPropertiesPlacement);
        storage.ReadInt("ShapeItemPixelOffset", m_pasteOffset, defaults.m_pasteOffset);
        // The handles have their own catch: without it a missing handle node would end in the
        // outer one and throw away all the other options too.
        try
        {
            MJNamedTreeStorage::Node handles(storage, "Handle Styles");
            for (int i = 0; i < ms_total_handle_types; ++i)
                m_handleStyles[i].Read(storage, ms_handle_names[i], defaults.m_handleStyles[i]);
        }
        catch (const MJNamedTreeStorage::ReadFailedException&)
        {
            // All handle styles go back together, so styles read before the failure do not mix
            // with defaults.
            m_handleStyles = defaults.m_handleStyles;
        }
        m_penInterpolation.ReadSettings(storage, "PenInterpolation", defaults.m_penInterpolation);
        m_morphInterpolation.ReadSettings(storage, "MorphInterpolation",
                                          defaults.m_morphInterpolation);
        m_morphSettings.Read(storage, "MorphSettings", defaults.m_morphSettings);
        ReadPresets(storage, "Gradient Fill Presets", m_gradientPresets);
        ReadPresets(storage, "Bitmap Fill Presets", m_bitmapPresets);
    }
    catch (const MJNamedTreeStorage::ReadFailedException&)
    {
        // No node at all: everything stored takes its default.
        const ZANShapeLineStyle line = m_currentLineStyle;
        // The current line and fill are not stored in the node, so they are saved and put back
        // around the assignment, which would otherwise overwrite them.
        const ZANShapeFillStyle fill = m_currentFillStyle;
        *this = defaults;
        m_currentLineStyle = line;
        m_currentFillStyle = fill;
    }
}

void ZANShapeOptions::WriteOptions(MJNamedTreeStorage& storage)
{
    MJNamedTreeStorage::Node node(storage, ms_node_name);
    storage.WriteColour("ControlStemColour", m_controlStemColour, true);
    storage.WriteBool("ShowAllControlPoints", m_showAllControlPoints);
    m_toolPropertiesPlacement.Write(storage, "ToolPropertiesPos");
    storage.WriteInt("ShapeItemPixelOffset", m_pasteOffset);
    {
        // The inner block closes the handle node before the next values are written; otherwise
        // they would land inside it, where ReadOptions does not look.
        MJNamedTreeStorage::Node handles(storage, "Handle Styles");
        for (int i = 0; i < ms_total_handle_types; ++i)
            m_handleStyles[i].Write(storage, ms_handle_names[i]);
    }
    m_penInterpolation.WriteSettings(storage, "PenInterpolation");
    m_morphInterpolation.WriteSettings(storage, "MorphInterpolation");
    m_morphSettings.Write(storage, "MorphSettings");
    WritePresets(storage, "Gradient Fill Presets", m_gradientPresets);
    WritePresets(storage, "Bitmap Fill Presets", m_bitmapPresets);
}

MJAutoInterface2<IMJUIComponent> ZANShapeOptions::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANShapeOptions());
}

void ZANShapeOptions::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    // Without a manager there is nowhere to register, and the call does nothing.
    if (!manager)
        return;
    MJAutoInterface2<IMJUIComponentFactory> factory(
        new ZANComponentFactory(ms_class_GUID, ZANComponentManager::ms_options_GUID, ms_node_name,
                                ms_priority, &ZANShapeOptions::Create));
    manager->RegisterComponent(factory);
}

void ZANShapeOptions::CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page)
{
    // There is a single page, number 0; for another index the caller's pointer is left as it was.
    if (index != 0)
        return;
    MJAutoInterface2<ZANShapeOptions> self;
    self.Assign(this);
    page = MJAutoPtr2<ZANOptionsEditControl>(new ZANShapeOptionsEditControl(self));
}

// Looks up the registered options by class identifier. Callers need no null check, but without an
// options manager, or when it has no object of this type, each call returns a new object with
// default values, so changes made to that one are not seen by the next caller.
MJAutoInterface2<ZANShapeOptions> ZANShapeOptions::GetShapeOptions()
{
    MJAutoInterface2<ZANShapeOptions> result;
    ZANEditorApp* app = ZANGetEditorApp();
    if (app != nullptr && app->HasOptionsManager())
    {
        MJAutoInterface2<ZANOptions> options = app->GetOptionsManager().GetOptions(ms_class_GUID);
        // The cast gives null both for a missing object and for one of another type; the test
        // below covers the two cases.
        result.Assign(dynamic_cast<ZANShapeOptions*>(options.Get()));
    }
    if (!result)
        result.Attach(new ZANShapeOptions());
    return result;
}
