#pragma once
// A command element: what a menu item, a toolbar button or a key runs. Its
// bitmap index names its picture in the defining source's bitmap strips
// (-1 for none).

#include "MJUTIL/MJAutoPtr.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUIElement.h"

class MJUIElementCommand : public MJUIElement
{
public:
    // Bitmap index -1, default enable false.
    MJUIElementCommand();
    MJUIElementCommand(const MJUIElementCommand& other);

    void CreateCopy(MJAutoPtr2<MJUIElement>& copy) const override;

    int GetBitmapIndex() const { return m_bitmapIndex; }
    void SetBitmapIndex(int index) { m_bitmapIndex = index; }

    // These ask the defining source (found through the manager); 0, (0, 0)
    // and false for bitmap index -1 or an unregistered source.
    virtual int GetTotalBitmapSizes();
    virtual MJDrawSize GetBitmapSize(int i);
    virtual bool GetCommandBitmap(const MJDrawSize& size, MJAutoPtr2<MJBitmap>& bitmap) const;
    // Notify(EventCommand).
    virtual void DoCommand();

private:
    int m_bitmapIndex = -1;
};
