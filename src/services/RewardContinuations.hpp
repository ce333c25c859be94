#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "services/RewardType.hpp"

// What a watched video pays, by reward type: each screen that asks for a video
// registers the continuation that pays it, and ALMAXController::giveReward
// calls the one registered for the video's type. Neither side includes the
// other.
//
// A screen keeps the registration as a member and registers in awake(), so the
// continuation goes when the screen goes:
//
//     class UIController_LevelUp : public Component {
//         void awake() override {
//             rewardRegistration_ = RewardContinuations::add(RewardType::LevelUp,
//                 "UIController_LevelUp.watchAdContinue", [this] { watchAdContinue(); });
//         }
//         RewardContinuations::Registration rewardRegistration_;
//     };
//
// A screen that pays several types keeps one registration per type. When two
// screens register the same type the later one pays; when it goes, the earlier
// one pays again. Main thread only.
class RewardContinuations {
public:
    // Holds one continuation in place; destroying (or reset()) removes it.
    class Registration {
    public:
        Registration() = default;
        ~Registration() { reset(); }
        Registration(Registration&& other) noexcept : id_(other.id_) { other.id_ = 0; }
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        void reset();
        bool active() const { return id_ != 0; }

    private:
        friend class RewardContinuations;
        explicit Registration(std::uint64_t id) : id_(id) {}
        std::uint64_t id_ = 0;
    };

    // Registers `pay` for `type`. `name` says what pays, for the log
    // ("UIController_LevelUp.watchAdContinue").
    [[nodiscard]] static Registration add(RewardType type, std::string name, std::function<void()> pay);

    // The name of what pays `type` now, or nullptr when nothing is registered.
    static const std::string* payer(RewardType type);

    // Runs the continuation registered for `type`; false when there is none.
    static bool pay(RewardType type);
};
