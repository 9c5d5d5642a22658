/*
 * Checks in which order the pivot stores a change and tells others about it. The new and old
 * colours are stored first, then the listeners are called in list order, and OnChange comes last.
 * Spy listeners and the OnChange handler write to one shared log, so a whole round can be compared
 * as a list of strings. A change sent with a sender skips that listener and exposes it as the
 * source until the round ends, even when it ends in an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "colour/ColorPrinters.h"
#include "spectrum/SpectrumPivot.h"

namespace {

using TEventLog = std::vector<std::string>;

// Records every notification, with what the pivot held at that moment.
class TSpyListener : public TSpectrumListenerItem,
                     public ISpectrumColorListener,
                     public ISpectrumBaseListener {
public:
    // Keeps references to the log and the pivot, so both must outlive the listener.
    TSpyListener(std::string Name, TEventLog& Log, const TSpectrumPivot& Pivot)
        : FName(std::move(Name)), FLog(Log), FPivot(Pivot)
    {
    }

    void ColorChanged(const TColorHSV& OldColor, const TColorHSV& NewColor) override
    {
        FLog.push_back(FName + ".ColorChanged");
        // Compares addresses, not values: the pivot has to pass its own stored fields, which shows
        // that they were set before the call.
        ArgumentsAreThePivotsFields =
            &OldColor == &FPivot.OldColor() && &NewColor == &FPivot.Color();
        SeenOld = OldColor;
        SeenNew = NewColor;
        // Throws only after logging and storing, so a test can still see that the call arrived.
        if (ThrowOnColor)
            throw std::runtime_error("listener failed");
    }
    void BaseChanged() override
    {
        FLog.push_back(FName + ".BaseChanged");
        // The call carries no argument, so the base is read from the pivot, which must already
        // hold the new one.
        SeenBase = FPivot.Base();
    }

    bool ThrowOnColor = false;
    bool ArgumentsAreThePivotsFields = false;
    TColorHSV SeenOld, SeenNew;
    TSpectrumBaseChannel SeenBase = sbHue;

private:
    std::string FName;
    TEventLog& FLog;
    const TSpectrumPivot& FPivot;
};

// Implements only the colour interface, so a base change must pass it by.
class TColorOnlyListener : public TSpectrumListenerItem, public ISpectrumColorListener {
public:
    explicit TColorOnlyListener(TEventLog& Log) : FLog(Log) { }
    void ColorChanged(const TColorHSV&, const TColorHSV&) override
    {
        FLog.push_back("ColorOnly.ColorChanged");
    }

private:
    TEventLog& FLog;
};

// The counterpart for base changes; it must not be called for a new colour.
class TBaseOnlyListener : public TSpectrumListenerItem, public ISpectrumBaseListener {
public:
    explicit TBaseOnlyListener(TEventLog& Log) : FLog(Log) { }
    void BaseChanged() override { FLog.push_back("BaseOnly.BaseChanged"); }

private:
    TEventLog& FLog;
};

class SpectrumPivotTest : public ::testing::Test {
protected:
    SpectrumPivotTest()
    {
        // The body runs after all members are constructed, so the addresses of the two spies are
        // valid here. Strip comes first in the list and is therefore told first.
        Pivot.Listeners = {&Strip, &Field};
        Pivot.OnChange = [this](const TColorHSV& c) {
            Log.push_back("OnChange");
            ChangeArgumentIsColor = &c == &Pivot.Color();
            // Copied during the call because the source is null again once the setter has
            // returned.
            SourceDuringChange = Pivot.Source();
        };
    }

    // The log and the pivot are declared before the spies that refer to them, so they are
    // constructed earlier and destroyed later.
    TEventLog Log;
    TSpectrumPivot Pivot;
    TSpyListener Strip{"Strip", Log, Pivot};
    TSpyListener Field{"Field", Log, Pivot};
    bool ChangeArgumentIsColor = false;
    const TSpectrumListenerItem* SourceDuringChange = nullptr;
};

constexpr TColorHSV Teal{0.5, 0.25, 0.75};
constexpr TColorHSV Orange{0.08, 1, 1};

} // namespace

TEST(SpectrumPivot, StartsBlackWithHueBaseAndNothingSubscribed)
{
    const TSpectrumPivot pivot;
    EXPECT_EQ(pivot.Color(), TColorHSV{});
    EXPECT_EQ(pivot.OldColor(), TColorHSV{});
    EXPECT_EQ(pivot.Base(), sbHue);
    EXPECT_EQ(pivot.Source(), nullptr);
    EXPECT_TRUE(pivot.Listeners.empty());
    EXPECT_FALSE(pivot.OnChange);
}

TEST(SpectrumPivot, SetColorWithoutListenersOnlyMovesTheColours)
{
    TSpectrumPivot pivot;
    pivot.SetColor(Teal);
    // The second call moves the first colour into the old one. It also shows that an unset
    // OnChange is not called.
    pivot.SetColor(Orange);
    EXPECT_EQ(pivot.OldColor(), Teal);
    EXPECT_EQ(pivot.Color(), Orange);
}

TEST_F(SpectrumPivotTest, SetColorTellsListenersInSubscriptionOrderThenOnChange)
{
    // The first call gives the old colour a known value, so the second round can be checked for
    // both.
    Pivot.SetColor(Teal);
    Pivot.SetColor(Orange);
    EXPECT_EQ(Log,
              (TEventLog{"Strip.ColorChanged", "Field.ColorChanged", "OnChange",
                         "Strip.ColorChanged", "Field.ColorChanged", "OnChange"}));
    // Both colours are in place before anybody hears of the change.
    EXPECT_EQ(Field.SeenOld, Teal);
    EXPECT_EQ(Field.SeenNew, Orange);
    EXPECT_TRUE(Field.ArgumentsAreThePivotsFields);
    EXPECT_TRUE(ChangeArgumentIsColor);
    // A plain SetColor names no sender, so the source stays null even while OnChange runs.
    EXPECT_EQ(SourceDuringChange, nullptr);
}

TEST_F(SpectrumPivotTest, AnUnchangedColourStillNotifies)
{
    Pivot.SetColor(Teal);
    Log.clear();
    Pivot.SetColor(Teal);
    EXPECT_EQ(Log, (TEventLog{"Strip.ColorChanged", "Field.ColorChanged", "OnChange"}));
    // The stored colours move along on every call, so after a repeat old and new are both Teal.
    EXPECT_EQ(Pivot.OldColor(), Pivot.Color());
}

TEST_F(SpectrumPivotTest, SetColorFromSkipsTheSenderAndClearsSourceAfterOnChange)
{
    Pivot.SetColorFrom(Teal, &Field);
    EXPECT_EQ(Log, (TEventLog{"Strip.ColorChanged", "OnChange"}));
    // The source was still set while OnChange ran, after the listeners had been told.
    EXPECT_EQ(SourceDuringChange, &Field);
    EXPECT_EQ(Pivot.Source(), nullptr);

    Log.clear();
    // Now the first listener is the sender, so the skip follows the argument and not the place in
    // the list.
    Pivot.SetColorFrom(Orange, &Strip);
    EXPECT_EQ(Log, (TEventLog{"Field.ColorChanged", "OnChange"}));
    EXPECT_EQ(Pivot.Color(), Orange);
    EXPECT_EQ(Pivot.OldColor(), Teal);
}

TEST_F(SpectrumPivotTest, SetBaseNotifiesOnlyWhenTheBaseChanges)
{
    Pivot.SetColor(Teal);
    Log.clear();
    // Hue is the base a pivot starts with, so this call changes nothing and must stay silent,
    // unlike a repeated colour.
    Pivot.SetBase(sbHue);
    EXPECT_EQ(Log, TEventLog{});

    Pivot.SetBase(sbValue);
    // OnChange also reports a new base, and it receives the current colour although that has not
    // changed.
    EXPECT_EQ(Log, (TEventLog{"Strip.BaseChanged", "Field.BaseChanged", "OnChange"}));
    EXPECT_EQ(Strip.SeenBase, sbValue);
    EXPECT_TRUE(ChangeArgumentIsColor);
    EXPECT_EQ(Pivot.Color(), Teal);

    Log.clear();
    Pivot.SetBase(sbValue);
    EXPECT_EQ(Log, TEventLog{});
}

TEST_F(SpectrumPivotTest, ItemsAreAskedForEachInterfaceSeparately)
{
    // Has neither interface and stands first, so it must be passed over without ending the round.
    TSpectrumListenerItem neither;
    TColorOnlyListener colorOnly(Log);
    TBaseOnlyListener baseOnly(Log);
    Pivot.Listeners = {&neither, &baseOnly, &Strip, &colorOnly};

    Pivot.SetColor(Teal);
    Pivot.SetBase(sbSaturation);
    EXPECT_EQ(Log,
              (TEventLog{"Strip.ColorChanged", "ColorOnly.ColorChanged", "OnChange",
                         "BaseOnly.BaseChanged", "Strip.BaseChanged", "OnChange"}));
}

TEST_F(SpectrumPivotTest, AThrowingListenerStopsTheRoundButKeepsTheNewColour)
{
    Pivot.SetColor(Teal);
    Log.clear();
    Strip.ThrowOnColor = true;

    EXPECT_THROW(Pivot.SetColor(Orange), std::runtime_error);
    // Strip logs its call and then throws, so neither Field nor OnChange is reached.
    EXPECT_EQ(Log, (TEventLog{"Strip.ColorChanged"}));
    // The colours were stored before the first listener was called, and the exception does not
    // undo that.
    EXPECT_EQ(Pivot.OldColor(), Teal);
    EXPECT_EQ(Pivot.Color(), Orange);
}

TEST_F(SpectrumPivotTest, SetColorFromClearsSourceWhenAListenerThrows)
{
    Strip.ThrowOnColor = true;
    // Field is the sender, so Strip is the only listener called, and it throws while the source is
    // still set.
    EXPECT_THROW(Pivot.SetColorFrom(Orange, &Field), std::runtime_error);
    EXPECT_EQ(Pivot.Source(), nullptr);
    EXPECT_EQ(Pivot.Color(), Orange);
    EXPECT_EQ(Log, (TEventLog{"Strip.ColorChanged"}));
}

TEST_F(SpectrumPivotTest, SetColorFromClearsSourceWhenOnChangeThrows)
{
    // Replaces the fixture's handler, so OnChange leaves no log entry here. Strip is skipped as
    // the sender, which leaves Field's call alone in the log.
    Pivot.OnChange = [](const TColorHSV&) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(Pivot.SetColorFrom(Teal, &Strip), std::runtime_error);
    EXPECT_EQ(Pivot.Source(), nullptr);
    EXPECT_EQ(Log, (TEventLog{"Field.ColorChanged"}));
}
