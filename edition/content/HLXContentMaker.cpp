// Writes the content the program ships beside itself, made through the
// document model with the plug-ins the program loads:
// - the effect presets: one project per effect category in the "Effect
//   Presets" folder, where every instance with an effect is a preset named
//   after the instance and the first one of a type replaces its built-in
//   "Default"; each type has "Standard" first (its own settings) and then
//   presets of its own;
// - the sample movies of the "Samples" folder, which Help > Samples lists.
//
// Usage: HLXContentMaker <plug-in folder> <presets folder> <samples folder>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "basic-actions/ZANScriptAction.h"
#include "basic-effects/effects/ZANTextCombinationEffect.h"
#include "basic-effects/effects/ZANTextExplodeEffect.h"
#include "basic-effects/effects/ZANTextJiggleEffect.h"
#include "basic-effects/effects/ZANTextMarqueeEffect.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "basic-effects/effects/ZANTextTransitionEffect.h"
#include "basic-effects/effects/ZANTextTweenEffect.h"
#include "basic-effects/effects/ZANTextWaveEffect.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "basic-effects/effects/ZANTransitionRevealEffect.h"
#include "basic-effects/effects/ZANTransitionScrollEffect.h"
#include "basic-effects/effects/ZANTransitionShapeEffect.h"
#include "basic-effects/effects/ZANTweenCurveEffect.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "basic-effects/morph/MorphCubeEffect.h"
#include "basic-effects/morph/MorphCurlUpEffect.h"
#include "basic-effects/morph/MorphExplodeEffect.h"
#include "basic-effects/morph/MorphLensEffect.h"
#include "basic-effects/morph/MorphMorphEffect.h"
#include "basic-effects/morph/MorphRotate3DEffect.h"
#include "basic-effects/morph/MorphSpiralEffect.h"
#include "basic-effects/morph/MorphTwistEffect.h"
#include "basic-effects/morph/MorphWaveEffect.h"
#include "basic-effects/swarm/ZANMorvelinBounceEffect.h"
#include "basic-effects/swarm/ZANMorvelinOscilliscopeEffect.h"
#include "basic-effects/swarm/ZANMorvelinScrollEffect.h"
#include "basic-effects/swarm/ZANMorvelinSplatEffect.h"
#include "basic-effects/swarm/ZANMorvelinStarFieldEffect.h"
#include "basic-objects/objects/ZANTextObject.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJReport.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANPlugInList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANMovieProperties.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "text/MJATextStyle.h"

namespace
{
using Contour = ZANShapeItemPolyCurve::Contour;
using EffectPointer = MJAutoInterface2<ZANEffect>;
using ObjectPointer = MJAutoInterface2<ZANObject>;

// Twips.
constexpr int Unit = 20;
// The length of every preset, as a new effect of the dialog has it.
constexpr int PresetLength = 40;

// ------------------------------------------------------------------ objects

// Colours are 0xAABBGGRR words; an outline of lineWidth twips, none for 0.
ObjectPointer Shape(const char* name, const std::vector<Contour>& contours, std::uint32_t colour,
                    int lineWidth = 40)
{
    // The outline and fill go onto one curve item, which then becomes the single entry of the new
    // shape's item list. Contours, line and fill are complete before the item is inserted, and the
    // name is set last. The caller gets a counted pointer that still has to be added to a file, as
    // Add and WritePresetFile do.
    MJAutoInterface2<ZANShapeObject> shape(new ZANShapeObject);
    auto* item = new ZANShapeItemPolyCurve;
    // Contours keep their order: contour i of the vector is inserted at index i of the item. An
    // empty vector would give an item with a style but no outline.
    for (std::size_t i = 0; i < contours.size(); ++i)
    {
        // The vector is const, so every contour is copied into a heap object of its own and the
        // holder is passed on, not the caller's data.
        auto held = std::make_unique<Contour>(contours[i]);
        item->InsertContour(static_cast<int>(i), held, nullptr, 0);
    }
    // A lineWidth of 0 sets style 0 as well as width 0, which is how the star dots and rain drops
    // come out without an outline. The default of 40 twips is two units of Unit. The outline
    // colour is fixed, so the colour argument affects the fill alone.
    ZANShapeLineStyle line;
    line.m_mask = ZANShapeLineStyle::PartAll;
    line.m_style = lineWidth > 0 ? 1 : 0;
    line.m_width = lineWidth;
    line.m_colour = 0xFF202020u;
    item->SetLineStyle(line, nullptr);
    // A solid fill needs one colour and none of the other data, hence the null arguments. The
    // address passed is that of this function's own parameter, so it is valid for the length of
    // the call.
    ZANShapeFillStyle fill(true);
    fill.Set(ZANShapeFillStyle::KindSolid, &colour, nullptr, nullptr, nullptr, nullptr);
    item->SetFillStyle(fill, nullptr);
    // The raw pointer is used up to here because the item is still being set up. From this line on
    // it belongs to the holder given to the shape's item list, and must not be deleted by hand.
    MJAutoPtr2<ZANShapeItem> owned(item);
    shape->GetItemList()->InsertItem(owned, 0, nullptr);
    shape->SetObjectName(name, nullptr);
    return shape;
}

// Four corner points of kind 0, starting at the origin and going along the top edge first. The
// first corner is not repeated at the end. Since the box starts at (0, 0), a placement's x and y
// give the position of its top-left corner. Sizes are in twips, so callers multiply by Unit.
Contour Rectangle(double width, double height)
{
    return {{0, 0, 0}, {0, width, 0}, {0, width, height}, {0, 0, height}};
}

// A circle of four cubic quarters.
Contour Circle(double radius)
{
    // k is the usual distance of a cubic's control points from its ends for a quarter circle. Kind
    // 3 marks a point on the curve, 4 and 5 the two control points after it. For radius 80, k is
    // about 44.2: the first quarter runs from (160, 80) through controls (160, 124.2) and (124.2,
    // 160) to (80, 160). The last quarter has no end point of its own and closes onto the first
    // point. The centre is (r, r), so the box starts at the origin like that of Rectangle.
    const double k = 0.5522847498 * radius;
    const double r = radius;
    return {{3, 2 * r, r},     {4, 2 * r, r + k}, {5, r + k, 2 * r}, {3, r, 2 * r},
            {4, r - k, 2 * r}, {5, 0, r + k},     {3, 0, r},         {4, 0, r - k},
            {5, r - k, 0},     {3, r, 0},         {4, r + k, 0},     {5, 2 * r, r - k}};
}

// Corners alternate between the outer radius and 0.45 of it, so a star with n points has 2n
// corners, all of kind 0 and joined by straight lines. points must be above zero; with zero the
// loop does not run and the contour stays empty.
Contour Star(double radius, int points)
{
    Contour contour;
    for (int i = 0; i < points * 2; ++i)
    {
        // Each step turns by pi / points, and the quarter turn taken off puts the first tip
        // straight up, since y grows downwards. For radius 900 and 5 points the first corner is
        // (900, 0); the next lies 36 degrees on at radius 405, at about (1138, 572).
        const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        contour.push_back({0, radius + r * std::cos(angle), radius + r * std::sin(angle)});
    }
    return contour;
}

// Builds a text object in one font, Arial, with one size and one colour for the whole string. It
// works through the flow's selection as an editor would: insert, select, style, deselect.
ObjectPointer Text(const char* name, const char* text, std::uint32_t colour, int size)
{
    MJAutoInterface2<ZANTextObject> object(new ZANTextObject);
    MJATextFormattedFlow& flow = object->GetTextFlow();
    // The empty selection at the start makes the replacement a plain insertion into the new
    // object's flow.
    flow.SetSelection(0, 0);
    flow.ReplaceSelection(text);
    // The style applies to the selection, so the whole text has to be selected first. The length
    // is read back from the flow after the insertion instead of being taken from the C string.
    flow.SetSelection(0, flow.GetLength());
    MJAutoInterface2<MJATextItemStyle> style(new MJATextItemStyle(false));
    style->SetFontName("Arial");
    style->SetFontSize(size);
    style->SetColour(colour);
    flow.SetItemStyle(style);
    // The selection is collapsed again, and the size is worked out only now, because it depends on
    // the text and on the font set above. Measuring before the style is applied would leave a box
    // for different letters.
    flow.SetSelection(0, 0);
    object->UpdateSize(nullptr);
    object->SetObjectName(name, nullptr);
    return object;
}

// ------------------------------------------------------------------ effects

// An effect of the type with its settings changed by change.
template <typename Effect, typename Change> EffectPointer Configured(Change change)
{
    // Settings are not edited in place: the effect's own properties are copied, change alters the
    // copy, and the copy is handed back through SetProperties. Whatever change does not touch
    // therefore keeps the value a new effect has. Each call creates a separate effect, which
    // matters because Place writes placements and a length into the one it gets.
    MJAutoInterface2<Effect> effect(new Effect);
    using Properties = std::remove_cvref_t<decltype(effect->GetProperties())>;
    MJAutoPtr2<Properties> properties(new Properties(effect->GetProperties()));
    change(*properties);
    effect->SetProperties(properties, nullptr);
    return EffectPointer(effect);
}

// An effect with the settings its constructor gives it. It goes through Configured with a change
// that does nothing, so plain and altered effects are built along the same path.
template <typename Effect> EffectPointer Plain()
{
    return Configured<Effect>([](auto&) {});
}

// Where an effect's last key placement lies from its first: tweens move.
struct Motion
{
    // dx and dy are offsets in twips from the first placement, while turn and scale are the values
    // of the end placement itself. Place reads them only when used is true; a default Motion means
    // one key placement and no movement.
    double dx = 0;
    double dy = 0;
    double turn = 0;
    double scale = 1;
    bool used = false;
};

// Setting used here is what makes Place add an end placement, even when the offsets are zero.
// Move(0, 0, pi / 2, 2.0) stays where it is but still needs a second key for its turn and its
// doubled size.
Motion Move(double dx, double dy, double turn = 0, double scale = 1)
{
    return Motion{dx, dy, turn, scale, true};
}

// One key placement at a frame counted from zero, with x and y in twips. Scale is the same in both
// directions.
MJAutoInterface2<ZANPlacement> Placement(int frame, double x, double y, double turn = 0,
                                         double scale = 1)
{
    MJAutoInterface2<ZANPlacement> placement(new ZANPlacement);
    placement->SetFrameIndex(frame);
    placement->GetTransformation().SetTranslation(MJGeometry::MJPoint2D(x, y));
    // Scale 1 and turn 0 are the neutral values, so for them the transformation is left with its
    // translation alone.
    if (scale != 1)
        placement->GetTransformation().SetScale(MJGeometry::MJPoint2D(scale, scale));
    if (turn != 0)
        placement->GetTransformation().SetRotation(turn);
    return placement;
}

// A new instance of the object on the timeline, its one effect running from
// the frame for length frames; a moving effect gets its end placement too.
MJAutoInterface2<ZANObjectInstance> Place(ZANTimeline* timeline, const ObjectPointer& object,
                                          const EffectPointer& effect, const char* name, double x,
                                          double y, int frame, int length,
                                          const Motion& motion = Motion())
{
    // Key 0 is the start. A moving effect gets key 1 on its last frame, which is frame + length -
    // 1 because the first frame counts: from frame 0 for 40 frames the end key is at 39. The
    // effect is changed here, so it must be a fresh one that no other instance uses; the object,
    // in contrast, may be shared by many instances.
    effect->InsertPlacement(Placement(frame, x, y), 0, nullptr);
    if (motion.used)
        effect->InsertPlacement(
            Placement(frame + length - 1, x + motion.dx, y + motion.dy, motion.turn, motion.scale),
            1, nullptr);
    effect->SetEffectLength(length, nullptr);
    // The instance gets its object, name and effect before it is added to the timeline. Inserting
    // at the current total appends it, so instances stand in the order of the Place calls, which
    // is the order the presets rely on.
    MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
    instance->SetObject(object);
    instance->SetInstanceName(name, nullptr);
    instance->InsertEffect(effect, 0, nullptr);
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), nullptr);
    return instance;
}

// A failed save is reported on stderr with its path and returned as false. Callers pass the result
// up, so it ends in the exit code of main.
bool Save(ZANFile& file, const std::string& path)
{
    MJReportList report;
    if (file.Save(path.c_str(), &report))
        return true;
    std::fprintf(stderr, "HLXContentMaker: %s could not be written\n", path.c_str());
    return false;
}

// The properties are read, changed and written back as a whole, so settings not named here keep
// the values of a new file. Width and height are in pixels, unlike the placements, which are in
// twips: a stage of 550 is 550 * Unit wide for an instance. At the fixed 12 frames a second, 36
// frames last three seconds.
void SetMovie(ZANFile& file, int width, int height, std::uint32_t background)
{
    ZANMovieProperties properties = file.GetMovieProperties();
    properties.SetMovieWidth(width);
    properties.SetMovieHeight(height);
    properties.SetFrameRate(12);
    properties.SetBackgroundColour(background);
    file.SetMovieProperties(properties, nullptr);
}

// ------------------------------------------------------------------ presets

struct Preset
{
    // motion defaults to no movement, so entries name one only where the effect needs an end
    // placement.
    Preset(const char* presetName, std::function<EffectPointer()> maker, Motion end = Motion())
        : name(presetName), make(std::move(maker)), motion(end)
    {
    }

    // Not owned: the entries pass string literals, which live as long as the program. Place uses
    // the text as the instance name, and that is the name the preset goes by.
    const char* name;
    // A maker and not a finished effect, so the tables can be built without creating any effect.
    // WritePresetFile calls it once for each preset and gets a new effect for that instance.
    std::function<EffectPointer()> make;
    Motion motion;
};

// The presets of one effect type. text picks which of the two objects in the preset file all of
// them are placed with, so a type cannot mix text and shape.
struct PresetType
{
    // Text effects need a text object; the others take the shape.
    bool text;
    // Order counts: the first entry is the one that takes the place of the type's "Default", so
    // new presets belong after it.
    std::vector<Preset> presets;
};

// The type's own settings with one key placement, as the built-in "Default"
// has them, under a name of its own: a preset file's first preset of a type
// takes the place of "Default".
template <typename Effect> Preset Standard()
{
    // The effect is made when the lambda runs, not here. No motion is given, so the tween types
    // too have a single key under this name.
    return Preset{"Standard", [] { return Plain<Effect>(); }};
}

// Six types with three presets each, all placed with the shape. An entry sets only the fields in
// which it differs from a new effect. Where it assigns a style or flags field, though, the
// assignment replaces the whole value, so every wanted bit has to be listed.
std::vector<PresetType> ThreeDPresets()
{
    return {
        {false,
         {Standard<MorphCubeEffect>(),
          {"Small", [] { return Configured<MorphCubeEffect>([](auto& p) { p.m_scale = 50; }); }},
          {"Steep",
           []
           {
               return Configured<MorphCubeEffect>(
                   [](auto& p)
                   {
                       p.m_axisAngleX = 70;
                       p.m_axisAngleZ = 15;
                   });
           }}}},
        {false,
         {Standard<MorphCurlUpEffect>(),
          {"Tear Away",
           []
           {
               return Configured<MorphCurlUpEffect>(
                   [](auto& p)
                   {
                       // The direction bit is named along with the tear bit because the assignment
                       // drops whatever style the effect began with.
                       p.m_style = MorphCurlUpEffectProperties::ms_forward |
                                   MorphCurlUpEffectProperties::ms_tear_away;
                   });
           }},
          {"From the Corner",
           []
           {
               return Configured<MorphCurlUpEffect>(
                   [](auto& p)
                   {
                       p.m_angle = 45;
                       p.m_radius = 30;
                   });
           }}}},
        {false,
         {Standard<MorphExplodeEffect>(),
          {"Implode",
           []
           {
               return Configured<MorphExplodeEffect>(
                   [](auto& p)
                   {
                       // Both bits are needed: the inward mode alone would lose the 3D spin, since
                       // the old flags are overwritten.
                       p.m_flags = MorphExplodeEffectProperties::ms_spin_3d |
                                   MorphExplodeEffectProperties::ms_mode_inward;
                   });
           }},
          {"Wide Scatter",
           []
           {
               return Configured<MorphExplodeEffect>(
                   [](auto& p)
                   {
                       p.m_spread = 60;
                       p.m_swirl = 40;
                       p.m_spin = 50;
                   });
           }}}},
        {false,
         {Standard<MorphRotate3DEffect>(),
          {"Sideways",
           [] { return Configured<MorphRotate3DEffect>([](auto& p) { p.m_angle = 90; }); }},
          {"Diagonal",
           [] { return Configured<MorphRotate3DEffect>([](auto& p) { p.m_angle = 45; }); }}}},
        {false,
         {Standard<MorphTwistEffect>(),
          {"Pulse",
           []
           {
               return Configured<MorphTwistEffect>(
                   [](auto& p) { p.m_style = MorphTwistEffectProperties::ms_pulse; });
           }},
          {"Diagonal",
           [] { return Configured<MorphTwistEffect>([](auto& p) { p.m_angle = 45; }); }}}},
        {false,
         {Standard<MorphWaveEffect>(),
          {"Ripple",
           []
           {
               return Configured<MorphWaveEffect>(
                   [](auto& p)
                   {
                       p.m_wavelength = 60;
                       p.m_amplitude = 50;
                   });
           }},
          {"Swell",
           []
           {
               return Configured<MorphWaveEffect>(
                   [](auto& p)
                   {
                       p.m_style = MorphWaveEffectProperties::ms_rise_and_fall;
                       p.m_wavelength = 300;
                       p.m_amplitude = 150;
                   });
           }}}},
    };
}

// The end layer of a Morph's even 4 by 4 mesh (points 0 to 1 across the
// object's box, row by row) with every point moved by move: the object
// changes its outline within its box.
template <typename Move> void Reshape(MorphEditGridTriangulation& mesh, Move move)
{
    // Four cells across have five points, so the layer has 25, numbered row by row. Point 13 is
    // row 2, column 3, and move is given (0.75, 0.5) for it. Side must agree with the mesh the
    // effect starts with, or the indices would address the wrong points.
    constexpr int Side = 5;
    // The division is done in double; with integers every fraction below 1 would become 0. The
    // argument 1 of SetPoint picks the end layer, so the start layer keeps its even grid and the
    // object begins undistorted.
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column)
            mesh.SetPoint(row * Side + column, 1,
                          move(column / double(Side - 1), row / double(Side - 1)));
}

// Three types placed with the shape. The mesh presets alter the mesh inside the copied properties,
// so the change reaches the effect when Configured sets them.
std::vector<PresetType> MorphPresets()
{
    return {
        {false,
         {Standard<MorphLensEffect>(),
          {"Strong",
           []
           {
               return Configured<MorphLensEffect>(
                   [](auto& p)
                   {
                       p.m_power = 70;
                       p.m_radius = 600;
                   });
           }},
          {"Return",
           []
           {
               return Configured<MorphLensEffect>(
                   [](auto& p)
                   { p.m_endMode = MorphLensEffectProperties::ms_return_to_beginning; });
           }}}},
        {false,
         {Standard<MorphMorphEffect>(),
          // Squashed to the foot of its box and back, as if it landed.
          {"Squash",
           []
           {
               return Configured<MorphMorphEffect>(
                   [](auto& p)
                   {
                       // Only y changes: the top edge goes from 0 to 0.4, the middle from 0.5 to
                       // 0.7, and the foot stays at 1. The shape ends in the lower 60 percent of
                       // its box.
                       Reshape(p.GetMesh(), [](double x, double y)
                               { return MJGeometry::MJPoint2D(x, 0.4 + 0.6 * y); });
                       p.m_returnToStart = true;
                       p.m_holdTime = 250;
                   });
           }},
          // Leaning over to the right.
          {"Lean",
           []
           {
               return Configured<MorphMorphEffect>(
                   [](auto& p)
                   {
                       // The shift shrinks from 0.3 at the top to nothing at the foot. The top
                       // edge runs from 0.3 to 1 and the bottom edge from 0 to 0.7, so the result
                       // is a slanted shape 0.7 wide that stays within the box.
                       Reshape(p.GetMesh(), [](double x, double y)
                               { return MJGeometry::MJPoint2D(0.7 * x + 0.3 * (1 - y), y); });
                   });
           }}}},
        {false,
         {Standard<MorphSpiralEffect>(),
          {"Screw Up",
           []
           {
               return Configured<MorphSpiralEffect>(
                   [](auto& p) { p.m_style = MorphSpiralEffectProperties::ms_screw_up; });
           }},
          {"Spin In",
           []
           {
               return Configured<MorphSpiralEffect>(
                   [](auto& p)
                   {
                       p.m_style = MorphSpiralEffectProperties::ms_spin_in;
                       p.m_speed = 40;
                   });
           }}}},
    };
}

// Five types placed with the shape, which serves as the picture each copy shows. Speed and spin
// are settings with several parts; the presets write just their m_value and leave the rest as it
// was.
std::vector<PresetType> SwarmPresets()
{
    return {
        {false,
         {Standard<ZANMorvelinBounceEffect>(),
          {"Slow",
           [] {
               return Configured<ZANMorvelinBounceEffect>([](auto& p) { p.m_speed.m_value = 20; });
           }},
          {"Spinning",
           []
           {
               return Configured<ZANMorvelinBounceEffect>(
                   [](auto& p)
                   {
                       p.m_spin.m_value = 30;
                       p.m_numberOfCopies = 30;
                   });
           }}}},
        {false,
         {Standard<ZANMorvelinOscilliscopeEffect>(),
          {"Figure of Eight",
           []
           {
               return Configured<ZANMorvelinOscilliscopeEffect>(
                   [](auto& p)
                   {
                       p.m_frequencyX1 = 20;
                       p.m_frequencyY1 = 40;
                   });
           }},
          {"Burst",
           []
           {
               return Configured<ZANMorvelinOscilliscopeEffect>(
                   [](auto& p)
                   {
                       p.m_flags = ZANMorvelinOscilliscopeEffectProperties::ms_begin_explode |
                                   ZANMorvelinOscilliscopeEffectProperties::ms_finish_explode;
                   });
           }}}},
        {false,
         {Standard<ZANMorvelinScrollEffect>(),
          {"Downpour",
           []
           {
               return Configured<ZANMorvelinScrollEffect>(
                   [](auto& p)
                   {
                       p.m_numberOfCopies = 60;
                       p.m_speed.m_value = 80;
                   });
           }},
          {"Drizzle",
           []
           {
               return Configured<ZANMorvelinScrollEffect>(
                   [](auto& p)
                   {
                       p.m_numberOfCopies = 10;
                       p.m_speed.m_value = 25;
                   });
           }}}},
        {false,
         {Standard<ZANMorvelinSplatEffect>(),
          {"Splat Off",
           []
           {
               return Configured<ZANMorvelinSplatEffect>(
                   [](auto& p)
                   {
                       p.m_flags = ZANMorvelinSplatEffectProperties::ms_random_places |
                                   ZANMorvelinSplatEffectProperties::ms_splat_off;
                   });
           }},
          {"Big Splat",
           [] { return Configured<ZANMorvelinSplatEffect>([](auto& p) { p.m_factor = 5.0; }); }}}},
        {false,
         {Standard<ZANMorvelinStarFieldEffect>(),
          {"Warp Speed",
           []
           {
               return Configured<ZANMorvelinStarFieldEffect>(
                   [](auto& p)
                   {
                       p.m_speed.m_value = 90;
                       p.m_depth = 80;
                   });
           }},
          {"Backwards",
           [] {
               // Zero clears every star flag at once, so this preset is defined by the absence of
               // the bits a new effect may have set.
               return Configured<ZANMorvelinStarFieldEffect>([](auto& p) { p.m_starFlags = 0; });
           }}}},
    };
}

// Eight types placed with the text object. Together they give 22 presets, the largest of the
// preset files, which matters for the grid in WritePresetFile.
std::vector<PresetType> TextPresets()
{
    using Combination = ZANTextCombinationEffectProperties;
    using Jiggle = ZANTextJiggleEffectProperties;
    using Transition = ZANTextTransitionEffectProperties;
    using Wave = ZANTextWaveEffectProperties;
    return {
        {true,
         {Standard<ZANTextCombinationEffect>(),
          {"Backwards",
           []
           {
               // Here the bit is added to the flags already there, so the other settings of the
               // type stay on. The next preset assigns instead and so has to name each bit it
               // wants.
               return Configured<ZANTextCombinationEffect>(
                   [](auto& p) { p.m_flags |= Combination::OrderBackward; });
           }},
          {"Capitals",
           []
           {
               return Configured<ZANTextCombinationEffect>(
                   [](auto& p)
                   {
                       p.m_flags = Combination::RandomStart | Combination::Uppercase |
                                   Combination::StaggerDelay;
                       p.m_letterDelay = 4;
                   });
           }}}},
        {true,
         {Standard<ZANTextExplodeEffect>(),
          {"Implode",
           []
           {
               return Configured<ZANTextExplodeEffect>(
                   [](auto& p) { p.m_flags = ZANTextExplodeEffectProperties::ms_mode_inward; });
           }},
          {"Wild",
           []
           {
               return Configured<ZANTextExplodeEffect>(
                   [](auto& p)
                   {
                       p.m_spread = 40;
                       p.m_swirl = 40;
                       p.m_spin = 40;
                       p.m_randomness = 40;
                   });
           }}}},
        {true,
         {Standard<ZANTextJiggleEffect>(),
          {"Stretchy",
           [] {
               return Configured<ZANTextJiggleEffect>([](auto& p)
                                                      { p.m_flags = Jiggle::ms_stretching; });
           }},
          {"Wobble",
           []
           {
               return Configured<ZANTextJiggleEffect>(
                   [](auto& p)
                   {
                       p.m_flags = Jiggle::ms_rotating | Jiggle::ms_end_at_rest;
                       p.m_size = 20;
                   });
           }}}},
        // The Marquee has no settings of its own: its one preset runs the
        // ticker as the type does.
        {true, {{"Ticker", [] { return Plain<ZANTextMarqueeEffect>(); }}}},
        {true,
         {Standard<ZANTextRainbowEffect>(),
          {"Sunset",
           []
           {
               return Configured<ZANTextRainbowEffect>(
                   [](auto& p)
                   {
                       // Three stops at the start, near the middle and at the end of the 0 to 255
                       // range. Read as 0xAABBGGRR words the colours go from red through orange to
                       // purple. The count passed to Set has to match both arrays, so a new stop
                       // needs a colour, a ratio and a higher count.
                       const std::uint32_t colours[] = {0xFF2020E0u, 0xFF2090F0u, 0xFF802070u};
                       const std::uint8_t ratios[] = {0, 128, 255};
                       p.m_gradient.Set(3, colours, ratios);
                   });
           }},
          {"Sea",
           []
           {
               return Configured<ZANTextRainbowEffect>(
                   [](auto& p)
                   {
                       // The same three positions with a dark blue, a blue-green and a pale tint
                       // of cyan.
                       const std::uint32_t colours[] = {0xFF804000u, 0xFFC0A020u, 0xFFE0E0A0u};
                       const std::uint8_t ratios[] = {0, 128, 255};
                       p.m_gradient.Set(3, colours, ratios);
                   });
           }}}},
        {true,
         {Standard<ZANTextTransitionEffect>(),
          {"Zoom In",
           []
           {
               return Configured<ZANTextTransitionEffect>(
                   [](auto& p) { p.m_flags = Transition::Zoom | Transition::Show; });
           }},
          {"Spin 3D Out",
           []
           {
               return Configured<ZANTextTransitionEffect>(
                   [](auto& p) { p.m_flags = Transition::Spin3D | Transition::Hide; });
           }}}},
        {true,
         {Standard<ZANTextTweenEffect>(),
          {"Random Order",
           []
           {
               // The order of the letters comes from the block settings, the path from the Move
               // beside the maker: its 3000 twips take the text 150 pixels to the right. Without
               // that Move there would be no end placement to tween to.
               return Configured<ZANTextTweenEffect>(
                   [](auto& p) { p.m_blockSettings.m_flags = ZANTextBlockSettings::OrderRandom; });
           },
           Move(3000, 0)},
          {"Overlapped",
           [] { return Configured<ZANTextTweenEffect>([](auto& p) { p.m_overlap = 90; }); },
           Move(0, 2000)}}},
        {true,
         {Standard<ZANTextWaveEffect>(),
          {"Continuous",
           []
           {
               return Configured<ZANTextWaveEffect>(
                   [](auto& p)
                   {
                       // A short wave train, so that letters ride the wave
                       // rather than the whole line tilting.
                       p.m_flags = Wave::ms_continuous | Wave::ms_up_and_down | Wave::ms_align;
                       p.m_wavelength = 50;
                       p.m_amplitude = 8;
                   });
           }},
          {"In and Out",
           []
           {
               return Configured<ZANTextWaveEffect>(
                   [](auto& p) { p.m_flags = Wave::ms_pulse | Wave::ms_in_and_out; });
           }}}},
    };
}

// Four types placed with the shape. The two directions are converted once here because
// SetDirection is given a plain int.
std::vector<PresetType> TransitionPresets()
{
    const int hide = static_cast<int>(ZANTransitionDirection::Hide);
    const int showHide = static_cast<int>(ZANTransitionDirection::ShowHide);
    return {
        {false,
         {Standard<ZANTransitionFadeEffect>(),
          {"Fade Out",
           [hide] {
               // The direction is captured by value, in the maker and again in the lambda inside
               // it. The maker is stored and runs after this function has returned, when a
               // reference to the local would no longer be valid.
               return Configured<ZANTransitionFadeEffect>([hide](auto& p)
                                                          { p.SetDirection(hide); });
           }},
          {"In and Out",
           [showHide]
           {
               return Configured<ZANTransitionFadeEffect>([showHide](auto& p)
                                                          { p.SetDirection(showHide); });
           }}}},
        {false,
         {Standard<ZANTransitionRevealEffect>(),
          {"From the Left",
           [] { return Configured<ZANTransitionRevealEffect>([](auto& p) { p.SetAngle(180); }); }},
          {"Hide Downwards",
           [hide]
           {
               return Configured<ZANTransitionRevealEffect>(
                   [hide](auto& p)
                   {
                       p.SetDirection(hide);
                       p.SetAngle(90);
                   });
           }}}},
        {false,
         {Standard<ZANTransitionScrollEffect>(),
          {"From the Top",
           [] { return Configured<ZANTransitionScrollEffect>([](auto& p) { p.SetAngle(90); }); }},
          {"Out to the Right",
           [hide]
           {
               return Configured<ZANTransitionScrollEffect>(
                   [hide](auto& p)
                   {
                       p.SetDirection(hide);
                       p.SetAngle(0);
                   });
           }}}},
        {false,
         {Standard<ZANTransitionShapeEffect>(),
          {"Star",
           []
           {
               return Configured<ZANTransitionShapeEffect>(
                   [](auto& p) { p.SetShape(ZANTransitionShapeEffectProperties::Star); });
           }},
          {"Hexagon Grid",
           []
           {
               return Configured<ZANTransitionShapeEffect>(
                   [](auto& p)
                   {
                       // The grid is 2 rows by 3 columns, so six hexagons make up the transition.
                       p.SetShape(ZANTransitionShapeEffectProperties::Polygon);
                       p.SetSides(6);
                       p.SetRows(2);
                       p.SetColumns(3);
                   });
           }}}},
    };
}

// Three types placed with the shape, whose named presets carry a Move. For several of them the
// effect keeps its own settings and the preset differs from "Standard" by its end placement alone.
// Move(4000, 0) ends 200 pixels to the right of the start.
std::vector<PresetType> TweenPresets()
{
    return {
        {false,
         {Standard<ZANTweenCurveEffect>(),
          {"High Arc",
           [] { return Configured<ZANTweenCurveEffect>([](auto& p) { p.m_height = 3000; }); },
           Move(4000, 0)},
          {"Spinning Hop",
           []
           {
               return Configured<ZANTweenCurveEffect>(
                   [](auto& p)
                   {
                       p.m_spin = true;
                       p.m_spinTurns = 2.0;
                   });
           },
           Move(3000, 0)}}},
        {false,
         {Standard<ZANTweenEffect>(),
          {"Slide Right", [] { return Plain<ZANTweenEffect>(); }, Move(4000, 0)},
          {"Grow and Turn", [] { return Plain<ZANTweenEffect>(); },
           Move(0, 0, std::numbers::pi / 2, 2.0)}}},
        {false,
         {Standard<ZANTweenRollEffect>(),
          {"Roll Right", [] { return Plain<ZANTweenRollEffect>(); }, Move(4000, 0)},
          {"Roll Down",
           []
           {
               return Configured<ZANTweenRollEffect>(
                   [](auto& p) { p.m_orientation = ZANTweenPathEffect::OrientationDown; });
           },
           Move(0, 3000)}}},
    };
}

// One preset project: a shape and a text, and an instance for each preset of
// each type in type order.
bool WritePresetFile(const std::string& path, const std::vector<PresetType>& types)
{
    // The file starts with one scene, whose timeline is used as it is. The shape is object 0 and
    // the text object 1, and every instance refers to one of these two; what differs between
    // presets is the effect, the name and the place.
    ZANFile file;
    SetMovie(file, 550, 400, 0xFFFFFF);
    ObjectPointer shape = Shape("Shape", {Rectangle(60 * Unit, 40 * Unit)}, 0xFF3070D0u);
    ObjectPointer text = Text("Text", "Ondrel", 0xFF202080u, 360);
    file.InsertObject(shape, 0, nullptr);
    file.InsertObject(text, 1, nullptr);
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    // ResizeFrames is given the difference, not the new length: for a timeline of one frame this
    // passes 39 to reach 40. The frames have to be there before the instances that run over them
    // are placed.
    timeline->ResizeFrames(PresetLength - timeline->GetTotalFrames(), nullptr);
    int index = 0;
    for (const PresetType& type : types)
        for (const Preset& preset : type.presets)
        {
            // The instances lie on a grid of five columns, 100 by 80 pixels a cell, with a margin
            // of 10. Index 7 is column 2, row 1: x is 210 * Unit = 4200 and y is 90 * Unit = 1800.
            // On a stage of 550 by 400 five rows fit, the last at y 330, so there is room for 25
            // presets; a sixth row would start at 410.
            const double x = (index % 5) * 100 * Unit + 10 * Unit;
            const double y = (index / 5) * 80 * Unit + 10 * Unit;
            Place(timeline, type.text ? text : shape, preset.make(), preset.name, x, y, 0,
                  PresetLength, preset.motion);
            // The index runs on across the types, so a type does not begin a new row. Names such
            // as "Standard" occur once for each type in a file, and the effect type tells them
            // apart.
            ++index;
        }
    return Save(file, path);
}

// Writes one project per category into an existing folder. The whole table, with all its makers,
// is built before the first file is saved; effects come into being while each file is written.
bool WritePresets(const std::string& folder)
{
    const struct
    {
        const char* file;
        std::vector<PresetType> types;
    } files[] = {
        {"3D.hlx", ThreeDPresets()},
        {"Morph.hlx", MorphPresets()},
        {"Swarm.hlx", SwarmPresets()},
        {"Text.hlx", TextPresets()},
        {"Transition.hlx", TransitionPresets()},
        {"Tweens.hlx", TweenPresets()},
    };
    bool good = true;
    // The call stands before "&& good" so that it runs in every round: after one failure the
    // remaining files are still written, and each failure gets its own message. With the operands
    // swapped, the first failure would skip the rest.
    for (const auto& entry : files)
        good = WritePresetFile(folder + "/" + entry.file, entry.types) && good;
    return good;
}

// ------------------------------------------------------------------ samples

void AddScript(ZANTimeline* timeline, int frame, const char* text)
{
    // Appends a script action to a frame, so several calls for one frame keep their order. The
    // frame is counted from zero and has to exist, which is why the callers size the scene with
    // NewScene first.
    MJAutoInterface2<ZANScriptAction> script(new ZANScriptAction);
    ZANScriptActionProperties properties;
    properties.m_text = text;
    script->SetProperties(properties, nullptr);
    ZANActionList& actions = timeline->GetFrame(frame)->GetActionList();
    actions.InsertAction(MJAutoInterface2<ZANAction>(script), actions.GetTotalActions(), nullptr);
}

// Gives a scene its name and length and returns its timeline. A new file already has scene 0, so
// that one is reused and a scene is inserted only for a higher index. Scenes are therefore made in
// rising order from 0. The timeline pointer does not own anything; the scene belongs to the file,
// so the pointer must not be used after the file is gone.
ZANTimeline* NewScene(ZANFile& file, int index, const char* name, int frames)
{
    if (index > 0)
        file.InsertScene(MJAutoInterface2<ZANScene>(new ZANScene(&file)), index, nullptr);
    MJAutoInterface2<ZANScene> scene = file.GetScene(index);
    scene->SetSceneName(name, nullptr);
    ZANTimeline* timeline = scene->GetTimeline();
    // As in the preset files, the argument is the change in length, which is negative if the
    // timeline is longer than wanted.
    timeline->ResizeFrames(frames - timeline->GetTotalFrames(), nullptr);
    return timeline;
}

// Appends the object to the file and returns the same pointer, so that a sample can build,
// register and keep an object in one expression. Objects are added before any instance refers to
// them.
ObjectPointer Add(ZANFile& file, ObjectPointer object)
{
    file.InsertObject(object, file.GetTotalObjects(), nullptr);
    return object;
}

// A title over a field of stars, then shapes that morph, turn on a cube,
// twist, tween along a curve and fade.
bool WriteWelcome(const std::string& path)
{
    // Two scenes of 36 frames each, three seconds apiece. The six objects are registered first,
    // and the scenes then use them as often as they need: the circle appears twice in the second
    // scene, and the star both as an instance and as the goal of the morph.
    ZANFile file;
    SetMovie(file, 550, 400, 0x402010);
    ObjectPointer title = Add(file, Text("Title", "Welcome to Ondrel", 0xFF80E0FFu, 360));
    ObjectPointer dot = Add(file, Shape("Star Dot", {Circle(4 * Unit)}, 0xFFFFFFFFu, 0));
    ObjectPointer square =
        Add(file, Shape("Square", {Rectangle(80 * Unit, 80 * Unit)}, 0xFF3060E0u));
    ObjectPointer circle = Add(file, Shape("Circle", {Circle(40 * Unit)}, 0xFF30B050u));
    ObjectPointer star = Add(file, Shape("Star", {Star(45 * Unit, 5)}, 0xFF20C0F0u));
    ObjectPointer caption = Add(file, Text("Caption", "Shapes on the move", 0xFFFFFFFFu, 280));

    ZANTimeline* intro = NewScene(file, 0, "Title", 36);
    Place(intro, dot,
          Configured<ZANMorvelinStarFieldEffect>(
              [](auto& p)
              {
                  // The copies spread over an area as large as the stage, converted to twips, and
                  // the instance is placed at the centre of the stage, (275, 200).
                  p.m_numberOfCopies = 40;
                  p.m_areaWidth = 550 * Unit;
                  p.m_areaHeight = 400 * Unit;
              }),
          "Stars", 275 * Unit, 200 * Unit, 0, 36);
    // A gentle wave train that runs along the title and loops.
    Place(intro, title,
          Configured<ZANTextWaveEffect>(
              [](auto& p)
              {
                  p.m_flags = ZANTextWaveEffectProperties::ms_continuous |
                              ZANTextWaveEffectProperties::ms_up_and_down |
                              ZANTextWaveEffectProperties::ms_align;
                  p.m_wavelength = 50;
                  p.m_amplitude = 6;
              }),
          "Title", 60 * Unit, 160 * Unit, 0, 36);
    AddScript(intro, 0, "trace(\"Welcome to Ondrel\");");

    ZANTimeline* shapes = NewScene(file, 1, "Shapes", 36);
    Place(shapes, circle,
          Configured<MorphMorphEffect>(
              [star](auto& p)
              {
                  // The end shape is the star object already added to this file, not a copy. The
                  // effect holds it through a counted pointer, so the lambda can capture it by
                  // value.
                  p.m_endObject = star;
                  p.m_returnToStart = true;
                  p.m_holdTime = 500;
              }),
          "Morphing Circle", 40 * Unit, 40 * Unit, 0, 36);
    Place(shapes, square, Configured<MorphCubeEffect>([](auto& p) { p.m_scale = 60; }), "Cube",
          220 * Unit, 40 * Unit, 0, 36);
    Place(shapes, star,
          Configured<MorphTwistEffect>([](auto& p)
                                       { p.m_style = MorphTwistEffectProperties::ms_pulse; }),
          "Twisting Star", 400 * Unit, 40 * Unit, 0, 36);
    // A second instance of the circle object, with an effect of its own. It runs for 24 of the 36
    // frames: the end key lies on frame 23, and x goes from 40 to 420 pixels while y is the same
    // at both ends.
    Place(shapes, circle, Configured<ZANTweenCurveEffect>([](auto& p) { p.m_height = 2000; }),
          "Hopping Circle", 40 * Unit, 250 * Unit, 0, 24, Move(380 * Unit, 0));
    Place(shapes, caption, Plain<ZANTransitionFadeEffect>(), "Caption", 150 * Unit, 340 * Unit, 0,
          18);
    // Frames count from zero, so 35 is the last of the 36, and the script runs once the whole
    // scene has played. If the scene's length changes, this number has to change with it.
    AddScript(shapes, 35, "trace(\"The shapes are done\");\nstop();");
    return Save(file, path);
}

// Rain over a hill, a waving flag, a rainbow title that reveals itself and a
// ticker, with a ball rolling down.
bool WriteNightSky(const std::string& path)
{
    // One scene of 48 frames, four seconds at 12 frames a second. As in the welcome movie, objects
    // are registered first and then placed.
    ZANFile file;
    SetMovie(file, 550, 400, 0x301008);
    ObjectPointer drop = Add(file, Shape("Drop", {Rectangle(2 * Unit, 12 * Unit)}, 0xFFE0C0A0u, 0));
    ObjectPointer hill = Add(file, Shape("Hill", {Circle(160 * Unit)}, 0xFF206020u));
    ObjectPointer flag = Add(file, Shape("Flag", {Rectangle(120 * Unit, 70 * Unit)}, 0xFF2020C0u));
    ObjectPointer ball = Add(file, Shape("Ball", {Circle(20 * Unit)}, 0xFF00A0F0u));
    ObjectPointer title = Add(file, Text("Title", "Night Sky", 0xFFFFFFFFu, 560));
    ObjectPointer ticker =
        Add(file, Text("Ticker", "Rain tonight, clear skies tomorrow", 0xFFFFFFFFu, 240));

    ZANTimeline* night = NewScene(file, 0, "Night", 48);
    // The hill is a whole circle 320 pixels across. With its top at y 260 it reaches down to 580,
    // past the stage's height of 400, so just the upper 140 pixels show and look like a hill. Its
    // reveal takes the first 12 frames, one second.
    Place(night, hill, Plain<ZANTransitionRevealEffect>(), "Hill", 120 * Unit, 260 * Unit, 0, 12);
    Place(night, drop,
          Configured<ZANMorvelinScrollEffect>(
              [](auto& p)
              {
                  // As with the stars of the welcome movie, the area is the full stage in twips
                  // and the instance sits at its centre.
                  p.m_numberOfCopies = 50;
                  p.m_speed.m_value = 70;
                  p.m_areaWidth = 550 * Unit;
                  p.m_areaHeight = 400 * Unit;
              }),
          "Rain", 275 * Unit, 200 * Unit, 0, 48);
    Place(night, flag,
          Configured<MorphWaveEffect>(
              [](auto& p)
              {
                  p.m_wavelength = 100;
                  p.m_amplitude = 150;
              }),
          "Flag", 380 * Unit, 60 * Unit, 0, 48);
    Place(night, title,
          Configured<ZANTextRainbowEffect>(
              [](auto& p)
              {
                  // Read as 0xAABBGGRR words the stops are light blue, purple and gold. They
                  // belong to the effect; the white given to the text object is its own colour.
                  const std::uint32_t colours[] = {0xFFF0A040u, 0xFFF040C0u, 0xFF40C0F0u};
                  const std::uint8_t ratios[] = {0, 128, 255};
                  p.m_gradient.Set(3, colours, ratios);
              }),
          "Title", 40 * Unit, 40 * Unit, 0, 48);
    Place(night, ticker, Plain<ZANTextMarqueeEffect>(), "Ticker", 20 * Unit, 350 * Unit, 0, 48);
    // The ball goes from (140, 230) to (360, 320) in pixels. Its end key is on frame 35, so the
    // movement is over 12 frames before the scene ends.
    Place(night, ball, Plain<ZANTweenRollEffect>(), "Ball", 140 * Unit, 230 * Unit, 0, 36,
          Move(220 * Unit, 90 * Unit));
    AddScript(night, 0, "trace(\"Night falls\");");
    return Save(file, path);
}

// Deletes the folder with everything in it and makes it anew, parents included, so that no file of
// an earlier run is left among the new ones. The argument must therefore name a folder kept for
// this output alone. A folder that does not exist yet is no error for remove_all. The overloads
// with an error code report trouble without throwing.
bool Fresh(const std::string& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    if (!error)
        return true;
    std::fprintf(stderr, "HLXContentMaker: the folder %s could not be made\n", folder.c_str());
    return false;
}
} // namespace

// Exit codes are 2 for wrong arguments, 1 for a failure while working and 0 when every file was
// written. The steps depend on their order: host services, then plug-ins, then empty folders, then
// the files.
int main(int argc, char** argv)
{
    // Four, because argv[0] is the program itself.
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: HLXContentMaker <plug-in folder> <presets folder> "
                             "<samples folder>\n");
        return 2;
    }
    // The application object comes before the plug-in list and so is destroyed after it, which
    // keeps the host services there for as long as the modules are held.
    ZANEditorApp app;
    app.InitialiseHostServices();
    // The object, effect and action types register as the program registers
    // them, so that the files read back the same there.
    // The loader takes modules by their full paths.
    ZANPlugInList plugIns(std::filesystem::absolute(argv[1]).string());
    // Success is not tested in the loop; the count below covers all three. A module added to this
    // list needs the 3 there raised as well.
    for (const char* module : {"ZANBasicObjects.so", "ZANBasicEffects.so", "ZANBasicActions.so"})
        plugIns.LoadPlugIn(module);
    // Loading is not enough: a type that failed to register also stops the run. The failures are
    // asked for only when the count is right. This comes before the folders are emptied, so a
    // wrong plug-in folder leaves earlier output in place.
    if (plugIns.GetTotalPlugIns() != 3 || !plugIns.TakeRegistrationFailures().empty())
    {
        std::fprintf(stderr, "HLXContentMaker: the plug-ins of %s could not be loaded\n", argv[1]);
        return 1;
    }
    // The second folder is emptied only if the first could be made. The presets folder must not
    // lie inside the samples folder, since the second call would delete it again.
    if (!Fresh(argv[2]) || !Fresh(argv[3]))
        return 1;
    const std::string samples = argv[3];
    // The chain stops at the first failure: samples are written only if every preset file was
    // saved, and the second sample only after the first.
    const bool good = WritePresets(argv[2]) && WriteWelcome(samples + "/Welcome.hlx") &&
                      WriteNightSky(samples + "/Night Sky.hlx");
    return good ? 0 : 1;
}
