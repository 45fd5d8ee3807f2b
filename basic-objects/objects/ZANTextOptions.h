#pragma once
// "Text Options": the default character and paragraph styles that new text
// takes and that the format toolbar shows while no text is edited. The
// styles are shared, not copied: what a caller changes in the style it got
// is the option set's. Nothing of it is kept between runs: it stores an
// empty node and reads nothing back.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "editor-core/base/ZANOptions.h"
#include "platform/os/MJOSGUID.h"
#include "text/MJATextStyle.h"

class ZANComponentManager;

class ZANTextOptions : public ZANOptions, public MJReferenceClass2
{
public:
    static const MJOSGUID ms_class_GUID;

    // Arial, 280 tenths of a point, the library's other defaults.
    ZANTextOptions();
    // Copies share both style objects with the source.
    ZANTextOptions(const ZANTextOptions& other) = default;
    ZANTextOptions& operator=(const ZANTextOptions& other) = default;
    ~ZANTextOptions() override;

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    int GetTotalEditControls() override { return 0; }
    void CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page) override {}
    // A storage without the node leaves the styles as they are.
    void ReadOptions(MJNamedTreeStorage& storage) override;
    void WriteOptions(MJNamedTreeStorage& storage) override;
    // New style objects; those callers still hold keep their values.
    void ResetOptions() override;

    MJAutoInterface2<MJATextItemStyle> GetItemStyle() const { return m_itemStyle; }
    void SetItemStyle(MJAutoInterface2<MJATextItemStyle> style) { m_itemStyle = style; }
    MJAutoInterface2<MJATextParagraphStyle> GetParagraphStyle() const { return m_paragraphStyle; }
    void SetParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style)
    {
        m_paragraphStyle = style;
    }

    // The application's option set, or, when none is registered, a new one
    // with the defaults that nobody else holds.
    static MJAutoInterface2<ZANTextOptions> Get();
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);

private:
    static MJAutoInterface2<IMJUIComponent> Create();

    MJAutoInterface2<MJATextItemStyle> m_itemStyle;
    MJAutoInterface2<MJATextParagraphStyle> m_paragraphStyle;
};
