#pragma once
// The control library's edit box: an edit control that may have a spin
// button (an up-down control) at its right edge. The spin button shows its
// position in the box as a whole number, steps on a press of its arrows and
// on Up and Down in the box, is enabled, shown and moved with the box, and
// goes with it. A box whose value is no whole number (a time) steps itself
// instead: its spin button stands beside it without taking the focus, each
// step of it and each press of Up or Down in the box calls SpinStep, and
// the spin's own position stays where it is.
//
// With SetKillFocusOnSpinEnd(true) the end of a spin (the arrow released or
// its capture lost, or Up or Down let go) tells the box's parent what leaving the box tells it:
// Command with the box's id and MJEN::KillFocus. A dialog that takes a box's
// value when the user leaves it so takes the value a spin left too; the focus
// itself stays where it is.

#include <cstdint>
#include <memory>

#include "platform/controls/MJEdit.h"

class MJUpDown;

class MJEditBox : public MJEdit
{
public:
    MJEditBox();
    ~MJEditBox() override;

    void SetKillFocusOnSpinEnd(bool killFocus) { m_killFocusOnSpinEnd = killFocus; }
    bool GetKillFocusOnSpinEnd() const { return m_killFocusOnSpinEnd; }
    // Null until a spin button was made.
    MJUpDown* GetSpinButton() const { return m_spin.get(); }

protected:
    // Makes the spin button (a sibling of the box with the range given, the
    // box its buddy) at the box's right edge, narrowing the box by its width;
    // one made before goes. extraStyle: MJUDS bits beside those of a spin
    // button (MJUDS::Wrap). stepsItself: the box shows its value itself and
    // moves it in SpinStep. False when the box has no window or parent.
    bool CreateSpin(int minimum, int maximum, std::uint32_t extraStyle, bool stepsItself = false);
    // A step of a spin made with stepsItself: +1 up, -1 down. The box may be
    // gone after it.
    virtual void SpinStep(int delta);

    void OnDestroy() override;
    void OnKeyDown(unsigned key, std::uint32_t keyData) override;
    void OnKeyUp(unsigned key, std::uint32_t keyData) override;
    void OnEnable(bool enabled) override;
    void OnShowWindow(bool show, std::intptr_t reason) override;
    void OnMove(MJDrawPoint origin) override;
    void OnSize(MJSizeKind kind, MJDrawSize size) override;

private:
    void DestroySpin();
    // Keeps the spin button against the box's right edge.
    void PlaceSpin();
    // The parent heard a spin end: tell it the box was left, when asked to.
    void OnSpinEnd();

    std::unique_ptr<MJUpDown> m_spin;
    // The parent the spin's end is watched on (its hook is keyed by this box).
    MJWindowHandle m_watchedParent = 0;
    bool m_killFocusOnSpinEnd = false;
    bool m_spinStepsBox = false;
    // Up or Down held in a box that steps itself (0: none).
    unsigned m_keyStepping = 0;
    bool m_destroying = false;
};
