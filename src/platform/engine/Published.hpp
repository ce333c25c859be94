#pragma once

// A class-wide Instance for components that publish themselves, cleared when
// that component is destroyed:
//
//   class GameController : public Component, public Published<GameController> {
//       void awake() override { publish(); }
//   };
//
// A later publish() by another object takes over; destroying the older one then
// leaves Instance alone.
template <class T>
class Published {
public:
    static inline T* Instance = nullptr;

protected:
    Published() = default;
    ~Published() {
        if (self_ != nullptr && Instance == self_) Instance = nullptr;
    }
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    void publish() {
        self_ = static_cast<T*>(this);
        Instance = self_;
    }

private:
    T* self_ = nullptr;
};
