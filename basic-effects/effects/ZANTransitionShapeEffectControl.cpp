/*
 * Builds the settings panel of the shape transition and converts between its controls and the
 * effect's property record. The constructor hands the base class a table of controls; later the
 * combo is filled and the number boxes get their ranges. Showing and reading mirror each other:
 * the star strength is inverted, a grid of one cell stands for an unticked grid, and one signed
 * speed is split into a tick, a size and a direction. Which controls are enabled follows from the
 * chosen shape and the ticks, and changes no value.
 */
#include "basic-effects/effects/ZANTransitionShapeEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
using Panel = ZANTransitionShapeEffectControl;
using Properties = ZANTransitionShapeEffectProperties;

// Shared by labels that are never looked up; a label that is disabled together with its box needs
// an id of its own.
constexpr unsigned LabelId = 0xFFFF;

// The shapes in the order the combo offers them, with their string ids.
const std::array<MJDialogHelper::Row, 3> ms_shape_rows = {{
    {102, Properties::Circle},
    {103, Properties::Polygon},
    {104, Properties::Star},
}};

// Runs while the constructor's base arguments are evaluated, so nothing here can depend on the
// panel object.
std::vector<MJDialogControl> ShapeControls()
{
    MJRegisterControlClasses();
    MJIntegerEditBox::RegisterControlClass();
    // The ids must agree with those in ms_shape_rows, which names the captions by id alone.
    MJOSModule& module = ZANGetBasicEffectsModule();
    module.SetString(102, "Circle");
    module.SetString(103, "Polygon");
    module.SetString(104, "Star");

    constexpr std::uint32_t Shown = MJWS::Visible;
    constexpr std::uint32_t List =
        MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJWS::Group | MJCBS::DropDownList;
    constexpr std::uint32_t Number = MJWS::Visible | MJWS::TabStop | MJWS::Border;
    constexpr std::uint32_t Check =
        MJWS::Visible | MJWS::TabStop | MJWS::Group | MJBS::AutoCheckBox;
    // Has no Group bit: Clockwise adds it and Anti-clockwise follows without it, so the two form
    // one exclusive group with indexes 0 and 1.
    constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
    const char* number = MJIntegerEditBox::ClassName;
    return {
        {"Static", "Shape:", LabelId, Shown, 0, 38, 60, 8},
        {"ComboBox", "", Panel::ms_shape_id, List, 0, 47, 70, 60},
        {"Static", "Sides:", Panel::ms_sides_label_id, Shown, 84, 38, 40, 8},
        {number, "", Panel::ms_sides_id, Number, 84, 47, 40, 14},
        {"Static", "Star Strength:", Panel::ms_star_strength_label_id, Shown, 140, 38, 60, 8},
        {number, "", Panel::ms_star_strength_id, Number, 140, 47, 40, 14},
        {"Button", "Use a grid of shapes", Panel::ms_grid_id, Check, 0, 68, 120, 10},
        {"Static", "Columns:", Panel::ms_columns_label_id, Shown, 10, 81, 40, 8},
        {number, "", Panel::ms_columns_id, Number, 10, 90, 40, 14},
        {"Static", "Rows:", Panel::ms_rows_label_id, Shown, 66, 81, 40, 8},
        {number, "", Panel::ms_rows_id, Number, 66, 90, 40, 14},
        {"Button", "Rotate the shape(s)", Panel::ms_rotate_id, Check, 0, 111, 120, 10},
        {"Static", "Speed:", Panel::ms_speed_label_id, Shown, 10, 124, 40, 8},
        {number, "", Panel::ms_speed_id, Number, 10, 133, 46, 14},
        {"Button", "Direction", Panel::ms_turn_group_id, Shown | MJBS::GroupBox, 66, 121, 150, 30},
        {"Button", "Clockwise", Panel::ms_clockwise_id, Radio | MJWS::Group | MJWS::TabStop, 72,
         133, 60, 12},
        {"Button", "Anti-clockwise", Panel::ms_anticlockwise_id, Radio, 140, 133, 70, 12},
    };
}
} // namespace

ZANTransitionShapeEffectControl::ZANTransitionShapeEffectControl()
    : ZANTransitionEffectControl(ms_template_id, 0, ShapeControls())
{
}

ZANTransitionShapeEffectControl::~ZANTransitionShapeEffectControl()
{
    // Done here because the derived part of the object no longer exists once the base destructor
    // runs.
    DestroyPanel();
}

void ZANTransitionShapeEffectControl::ShowBox(unsigned id, int value)
{
    if (MJIntegerEditBox* box = GetIntegerBox(id))
        box->SetValue(value, true);
}

void ZANTransitionShapeEffectControl::SetChecked(unsigned id, bool checked)
{
    if (MJWnd* button = GetControl(id))
        button->SendMessage(MJBM::SetCheck, checked ? MJBST::Checked : MJBST::Unchecked);
}

int ZANTransitionShapeEffectControl::GetShownShape() const
{
    int shape = Properties::Circle;
    GetSelectedComboData(GetControl(ms_shape_id), shape, Properties::Circle);
    return shape;
}

void ZANTransitionShapeEffectControl::OnInitControls()
{
    InitialiseCombo(GetControl(ms_shape_id), ms_shape_rows);
    // The speed box also accepts negative numbers. Typing -90 with Clockwise chosen stores -90,
    // which is next shown as 90 with Anti-clockwise.
    CreateSpinButtons({
        {ms_star_strength_id, Properties::ms_min_star_strength, Properties::ms_max_star_strength},
        {ms_sides_id, Properties::ms_min_sides, Properties::ms_max_sides},
        {ms_rows_id, Properties::ms_min_cells, Properties::ms_max_cells},
        {ms_columns_id, Properties::ms_min_cells, Properties::ms_max_cells},
        {ms_speed_id, -Properties::ms_max_speed, Properties::ms_max_speed},
    });
}

void ZANTransitionShapeEffectControl::ShowProperties(const Properties& stored)
{
    // Values from a file outside the panel's ranges show as the effect uses
    // them.
    const Properties properties = stored.Clamped();
    SelectComboData(GetControl(ms_shape_id), properties.GetShape(), -1);
    ShowBox(ms_sides_id, properties.GetSides());
    // Inverts the scale: a stored 51 shows as 50, and the limits 1 and 100 swap, so the box keeps
    // the same range.
    ShowBox(ms_star_strength_id, 101 - properties.GetStarStrength());
    // The tick is not stored but derived from the counts, so a ticked grid of 1 by 1 comes back
    // unticked.
    SetChecked(ms_grid_id, properties.GetRows() > 1 || properties.GetColumns() > 1);
    ShowBox(ms_columns_id, properties.GetColumns());
    ShowBox(ms_rows_id, properties.GetRows());
    const int speed = properties.GetRotationSpeed();
    SetChecked(ms_rotate_id, speed != 0);
    ShowBox(ms_speed_id, std::abs(speed));
    // Index 1 is Anti-clockwise. A speed of 0 selects it too, as zero carries no direction.
    int turn = speed <= 0 ? 1 : 0;
    MJDataExchange exchange(*GetWnd(), false);
    exchange.Radio(ms_clockwise_id, turn);
}

void ZANTransitionShapeEffectControl::ReadProperties(Properties& properties)
{
    properties.SetShape(GetShownShape());
    // Boxes are read whether enabled or not, so a circle still stores the sides and a polygon the
    // star strength.
    properties.SetSides(GetBoxValue(ms_sides_id, properties.GetSides()));
    // The second argument is on the panel's inverted scale as well, so getting it back leaves the
    // property alone: 101 - (101 - 51) is 51.
    properties.SetStarStrength(
        101 - GetBoxValue(ms_star_strength_id, 101 - properties.GetStarStrength()));
    const bool grid = IsChecked(ms_grid_id);
    // An unticked grid is stored as one cell, whatever the two boxes still hold.
    properties.SetColumns(grid ? GetBoxValue(ms_columns_id, properties.GetColumns()) : 1);
    properties.SetRows(grid ? GetBoxValue(ms_rows_id, properties.GetRows()) : 1);
    int speed = 0;
    // Only the tick counts here, not the shape: a circle with the tick set keeps its speed for a
    // later change of shape.
    if (IsChecked(ms_rotate_id))
    {
        speed = GetBoxValue(ms_speed_id, 0);
        int turn = 0;
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_clockwise_id, turn);
        if (turn == 1)
            speed = -speed;
    }
    properties.SetRotationSpeed(speed);
}

void ZANTransitionShapeEffectControl::UpdateEnabledControls()
{
    MJWnd* dialog = GetWnd();
    if (dialog == nullptr || !HasWindow())
        return;
    const int shape = GetShownShape();
    // The tick survives a switch to Circle, so it cannot decide alone whether the speed and
    // direction apply.
    const bool turning = IsChecked(ms_rotate_id) && shape != Properties::Circle;
    EnableControls(*dialog, {ms_sides_id, ms_sides_label_id}, shape != Properties::Circle);
    EnableControls(*dialog, {ms_star_strength_id, ms_star_strength_label_id},
                   shape == Properties::Star);
    EnableControls(*dialog, {ms_columns_id, ms_columns_label_id, ms_rows_id, ms_rows_label_id},
                   IsChecked(ms_grid_id));
    EnableControls(*dialog, {ms_rotate_id}, shape != Properties::Circle);
    EnableControls(
        *dialog,
        {ms_speed_id, ms_speed_label_id, ms_turn_group_id, ms_clockwise_id, ms_anticlockwise_id},
        turning);
}
