#pragma once
// "Shape Options": what the shape editor keeps per user (handle styles, the
// control stem colour, the paste offset, the tool properties window's
// placement, the pen's and morph tool's fitting settings, the morph brush and
// two banks of fill presets), and the line and fill style the next new shape
// gets, which lives only while the program runs.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeInterpolationSettings.h"
#include "basic-objects/shape/ZANShapeLineStyle.h"
#include "basic-objects/shape/ZANShapeMorphSettings.h"
#include "editor-core/base/MJVEHandleStyle.h"
#include "editor-core/base/ZANOptions.h"
#include "editor-core/host/MJWindowPlacement.h"
#include "platform/os/MJOSGUID.h"

#include <array>
#include <cstdint>

class ZANComponentManager;

class ZANShapeOptions : public ZANOptions, public MJReferenceClass2
{
public:
    static const MJOSGUID ms_class_GUID;
    static constexpr int ms_total_presets = 21;

    enum HandleType
    {
        HandlePoint = 0,
        HandlePointSelected = 1,
        HandlePointSelectedSlave = 2,
        HandleControl = 3,
        ms_total_handle_types = 4
    };

    ZANShapeOptions();
    ZANShapeOptions(const ZANShapeOptions& other) = default;
    ZANShapeOptions& operator=(const ZANShapeOptions& other) = default;
    ~ZANShapeOptions() override;

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    // One page: "View/Shape Handle Styles".
    int GetTotalEditControls() override { return 1; }
    void CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page) override;
    // Each missing or malformed value takes its default by itself; the
    // current styles are neither read nor written.
    void ReadOptions(MJNamedTreeStorage& storage) override;
    void WriteOptions(MJNamedTreeStorage& storage) override;
    // Every stored value back to its default; the current styles and the
    // presets stay.
    void ResetOptions() override;

    ZANShapeLineStyle& GetCurrentLineStyle() { return m_currentLineStyle; }
    ZANShapeFillStyle& GetCurrentFillStyle() { return m_currentFillStyle; }
    MJWindowPlacement& GetToolPropertiesPlacement() { return m_toolPropertiesPlacement; }
    MJVEHandleStyle& GetHandleStyle(HandleType type) { return m_handleStyles[type]; }
    std::uint32_t GetControlStemColour() const { return m_controlStemColour; }
    void SetControlStemColour(std::uint32_t colour) { m_controlStemColour = colour; }
    bool GetShowAllControlPoints() const { return m_showAllControlPoints; }
    void SetShowAllControlPoints(bool show) { m_showAllControlPoints = show; }
    // Pixels; pasting steps by 20 twips a pixel.
    int GetPasteOffset() const { return m_pasteOffset; }
    void SetPasteOffset(int offset) { m_pasteOffset = offset; }
    ZANShapeInterpolationSettings& GetPenInterpolation() { return m_penInterpolation; }
    ZANShapeInterpolationSettings& GetMorphInterpolation() { return m_morphInterpolation; }
    ZANShapeMorphSettings& GetMorphSettings() { return m_morphSettings; }
    std::array<ZANShapeFillStyle, ms_total_presets>& GetGradientPresets()
    {
        return m_gradientPresets;
    }
    std::array<ZANShapeFillStyle, ms_total_presets>& GetBitmapPresets() { return m_bitmapPresets; }

    // A white linear gradient, the value of every preset not yet set.
    static ZANShapeFillStyle DefaultPreset();

    // The application's option set, or, when none is registered, a new one
    // with the defaults that nobody else holds.
    static MJAutoInterface2<ZANShapeOptions> GetShapeOptions();
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);
    static MJAutoInterface2<IMJUIComponent> Create();

private:
    ZANShapeLineStyle m_currentLineStyle;
    ZANShapeFillStyle m_currentFillStyle;
    MJWindowPlacement m_toolPropertiesPlacement;
    std::array<MJVEHandleStyle, ms_total_handle_types> m_handleStyles;
    std::uint32_t m_controlStemColour = 0xFF000000u;
    bool m_showAllControlPoints = false;
    int m_pasteOffset = 10;
    ZANShapeInterpolationSettings m_penInterpolation;
    ZANShapeInterpolationSettings m_morphInterpolation;
    ZANShapeMorphSettings m_morphSettings;
    std::array<ZANShapeFillStyle, ms_total_presets> m_gradientPresets;
    std::array<ZANShapeFillStyle, ms_total_presets> m_bitmapPresets;
};
