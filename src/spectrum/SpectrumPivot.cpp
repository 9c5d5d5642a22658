#include "spectrum/SpectrumPivot.h"

void TSpectrumPivot::SetColor(TColorHSV Value)
{
    FOldColor = FColor;
    FColor = Value;
    NotifyColor();
    DoChange();
}

void TSpectrumPivot::SetColorFrom(TColorHSV Value, const TSpectrumListenerItem* Sender)
{
    struct SourceReset {
        const TSpectrumListenerItem*& Source;
        ~SourceReset() { Source = nullptr; }
    } reset{FSource};
    FSource = Sender;
    SetColor(Value);
}

void TSpectrumPivot::SetBase(TSpectrumBaseChannel Value)
{
    if (Value == FBase)
        return;
    FBase = Value;
    NotifyBase();
    DoChange();
}

namespace {

// The count is read once, so an item appended during the loop waits for the next change;
// the bound on size() keeps a shrinking list from being read past its end.
template <typename Listener, typename Call>
void NotifyEach(const std::vector<TSpectrumListenerItem*>& Items,
                const TSpectrumListenerItem* Source, Call&& Notify)
{
    const size_t count = Items.size();
    for (size_t i = 0; i < count && i < Items.size(); ++i) {
        TSpectrumListenerItem* item = Items[i];
        if (item == Source)
            continue;
        if (auto* L = dynamic_cast<Listener*>(item))
            Notify(*L);
    }
}

} // namespace

void TSpectrumPivot::NotifyColor()
{
    NotifyEach<ISpectrumColorListener>(Listeners, FSource, [this](ISpectrumColorListener& L) {
        L.ColorChanged(FOldColor, FColor);
    });
}

void TSpectrumPivot::NotifyBase()
{
    NotifyEach<ISpectrumBaseListener>(Listeners, FSource,
                                      [](ISpectrumBaseListener& L) { L.BaseChanged(); });
}

void TSpectrumPivot::DoChange()
{
    if (OnChange)
        OnChange(FColor);
}
