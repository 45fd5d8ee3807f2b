#pragma once
// "Morphing": the morph brush's radius, power and tracing step, whether its
// circle shows while a button is held, and the preserve-linear flag. A
// slider's every step replaces the tool's brush with what the page shows
// and traces the items again.

#include "basic-objects/shape/ZANShapeToolPropertyPage.h"

class ZANShapeToolMorph;

class ZANShapeToolPageMorph : public ZANShapeToolPropertyPage
{
public:
    static constexpr unsigned ms_template_id = 2010;
    static constexpr unsigned ms_show_radius_id = 2023;
    static constexpr unsigned ms_radius_id = 2024;
    static constexpr unsigned ms_power_id = 2025;
    static constexpr unsigned ms_step_id = 2026;
    static constexpr unsigned ms_preserve_linear_id = 2029;

    explicit ZANShapeToolPageMorph(ZANShapeToolMorph* tool);
    ~ZANShapeToolPageMorph() override;

    MJString GetPageTitle() override { return "Morphing"; }

protected:
    bool OnInitDialog() override;
    void OnHScroll(unsigned request, int position, MJWindowHandle scrollBar) override;

private:
    int GetPosition(unsigned id) const;
    bool IsChecked(unsigned id) const;

    ZANShapeToolMorph* m_tool;
};
