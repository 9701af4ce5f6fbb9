#pragma once

namespace engine {

// The base of every engine object that is shared: an intrusive reference count.
// A new object starts with a count of 1, owned by its creator; autorelease() hands that
// reference to the autorelease pool, which drops it at the end of the frame.
class Ref {
public:
    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Schedules one release for the next pool drain; returns this.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

private:
    unsigned int _referenceCount = 1;
};

}  // namespace engine
