#pragma once

class Fish;

// Told when a fish has swum to the end of its path; the play scene takes it out of its list.
class FishInterface {
public:
    virtual ~FishInterface() = default;
    virtual void removeFish(Fish* fish) = 0;
};
