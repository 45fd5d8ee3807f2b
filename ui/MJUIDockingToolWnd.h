#pragma once
// A tool window: a docking window with a gripper (two raised bars along its
// docked edge) and an inner tool area that subclasses fill with their tool.
// It stretches across its panel and has dividers on both sides, so the user
// can resize it; its sizes are the ones last given to it.

#include "ui/MJUIDockingWnd.h"

class MJUIDockingToolWnd : public MJUIDockingWnd
{
public:
    static constexpr int DefaultGripperWidth = 16;
    static constexpr int DefaultToolMargin = 4;
    static constexpr int DefaultMinimumSize = 25;

    MJUIDockingToolWnd();
    MJUIDockingToolWnd(const MJOSGUID& source, int id, const MJString& category,
                       const MJString& name);
    // Copies the rectangles, the gripper width, the margin and the style.
    MJUIDockingToolWnd(const MJUIDockingToolWnd& other);

    // A visible child named "MJUIDockingToolWnd" with an empty rectangle.
    bool Create(MJWnd* parent) override;
    const Style& GetStyle() const override { return m_style; }
    // The stored docked size of the orientation, whatever the length.
    MJDrawSize CalculateDockedSize(bool horizontal, int length) override;
    // The stored floating size, whatever is asked.
    MJDrawSize CalculateFloatingSize(MJDrawSize size) override;
    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    // 0: no gripper.
    int GetGripperWidth() const { return m_gripperWidth; }
    void SetGripperWidth(int width) { m_gripperWidth = width; }
    int GetToolMargin() const { return m_toolMargin; }
    void SetToolMargin(int margin) { m_toolMargin = margin; }

protected:
    Style& GetStyle() { return m_style; }
    const MJDrawRect& GetGripperRect() const { return m_gripperRect; }
    void SetGripperRect(const MJDrawRect& rect) { m_gripperRect = rect; }
    const MJDrawRect& GetToolRect() const { return m_toolRect; }
    void SetToolRect(const MJDrawRect& rect) { m_toolRect = rect; }

    // Moves the subclass's tool into the tool rectangle (nothing here).
    virtual void UpdateToolPosition();
    // The face colour round the tool rectangle, and the gripper.
    virtual void Draw(MJDC& dc);
    virtual void DrawGripper(MJDC& dc);

    void OnSize(MJSizeKind kind, MJDrawSize size) override;
    void OnPaint() override;

private:
    MJDrawRect m_gripperRect; // for subclasses; the framework does not draw with it
    MJDrawRect m_toolRect;
    int m_gripperWidth = DefaultGripperWidth;
    int m_toolMargin = DefaultToolMargin;
    Style m_style;
};
