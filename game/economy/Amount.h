#pragma once
#include <optional>

// Where an amount's bonus comes from.
enum class AmountType : int {
    Original = 0,
    FirstPurchase = 1,
    BlackFriday = 2,
};

// What the player gets, or what a price costs, with an optional percentage bonus (negative: a
// discount).
class IProductAmount {
public:
    virtual ~IProductAmount() = default;
    virtual AmountType Type() const = 0;
    virtual int Bonus() const = 0;
    virtual int Current() const = 0;
    // The amount before the bonus; none without a bonus.
    virtual std::optional<int> Original() const = 0;
};

class Amount final : public IProductAmount {
public:
    static constexpr int FullPercent = 100;

    Amount() = default;
    Amount(AmountType type, int original, int bonus) : _original(original), type_(type), bonus_(bonus) {}
    static Amount CreateOriginal(int value) { return Amount(AmountType::Original, value, 0); }
    static Amount CreateFirstPurchase(int value, int percent) {
        return Amount(AmountType::FirstPurchase, value, percent);
    }
    static Amount CreateBlackFriday(int value, int percent) { return Amount(AmountType::BlackFriday, value, percent); }

    AmountType Type() const override { return type_; }
    int Bonus() const override { return bonus_; }
    // original × (bonus + 100) / 100, truncated toward zero.
    int Current() const override;
    std::optional<int> Original() const override;

private:
    int _original = 0;
    AmountType type_ = AmountType::Original;
    int bonus_ = 0;
};
