// Qualified display names composed with BuildExtendedObjectName from a
// host's objects: signals qualified by their levels, and variables
// qualified by their owner.
#include <Numlet.h>

#include <cstdio>

// Where the owner goes and whether the alternative name is shown; one
// style object can serve every object of a view.
class ViewStyle : public IShortenNameStyle {
public:
    ViewStyle(bool ownerFirst, bool alternative) : ownerFirst_(ownerFirst), alternative_(alternative) {}
    bool IsOwnerFirst() override { return ownerFirst_; }
    bool PreferAlternativeName() override { return alternative_; }

private:
    bool ownerFirst_;
    bool alternative_;
};

// A host object answering the ten getters from its own fields. A getter
// may return null for a piece the object does not have.
class HostObject : public IShortenNameObject {
public:
    HostObject(ViewStyle* style, bool levels, const char* name)
        : style_(style), levels_(levels), name_(name), alternative_(0), level1_(0), level2_(0),
          level3_(0), parent_(0), owner_(0), index_(-1)
    {
    }

    HostObject& Levels(const char* level1, const char* level2, const char* level3)
    {
        level1_ = level1; level2_ = level2; level3_ = level3;
        return *this;
    }
    HostObject& Parent(const char* parent) { parent_ = parent; return *this; }
    HostObject& Owner(const char* owner) { owner_ = owner; return *this; }
    HostObject& Alternative(const char* alternative) { alternative_ = alternative; return *this; }
    HostObject& Index(int index) { index_ = index; return *this; }

    IShortenNameStyle* GetNameStyle() override { return style_; }
    const char* GetName() override { return name_; }
    const char* GetLevel2Name() override { return level2_; }
    const char* GetParentName() override { return parent_; }
    const char* GetLevel1Name() override { return level1_; }
    const char* GetLevel3Name() override { return level3_; }
    const char* GetAlternativeName() override { return alternative_; }
    const char* GetOwnerName() override { return owner_; }
    // The suffix here is an array index; the two numbers are the ones the
    // host passed to BuildExtendedObjectName.
    const char* GetSuffix(int withIndex, int) override
    {
        if (!withIndex || index_ < 0) return 0;
        std::snprintf(suffix_, sizeof suffix_, "[%d]", index_);
        return suffix_;
    }
    bool HasLevels() override { return levels_; }

private:
    ViewStyle* style_;
    bool levels_;
    const char* name_;
    const char* alternative_;
    const char* level1_;
    const char* level2_;
    const char* level3_;
    const char* parent_;
    const char* owner_;
    int index_;
    char suffix_[16];
};

static void Show(HostObject& object, int flags, const char* what, int withIndex = 0,
                 unsigned size = 64)
{
    char name[64 + 1]; // at most 64 bytes of text and the terminator
    BuildExtendedObjectName(&object, flags, name, size < 64 ? size : 64, withIndex, 0);
    std::printf("%-34s %s\n", what, name);
}

int main()
{
    ViewStyle plain(false, false);
    ViewStyle ownerFirst(true, false);
    ViewStyle alternative(false, true);

    HostObject speed(&plain, true, "Speed");
    speed.Levels("Net", "Unit", "Box").Parent("Group").Alternative("Velocity");
    Show(speed, 0, "name only");
    Show(speed, XN_LEVEL1 | XN_LEVELS_LEVEL2 | XN_LEVEL3 | XN_LEVELS_PARENT, "every level");
    Show(speed, XN_LEVELS_PARENT | XN_QUOTE, "parent, quoted");
    Show(speed, XN_LEVEL1 | XN_LEVELS_LEVEL2 | XN_LEVEL3 | XN_LEVELS_PARENT, "every level, 12 bytes", 0, 12);

    HostObject velocity(&alternative, true, "Speed");
    velocity.Levels("Net", "Unit", "Box").Parent("Group").Alternative("Velocity");
    Show(velocity, XN_LEVEL1 | XN_LEVELS_PARENT, "alternative name");
    Show(velocity, XN_LEVEL1 | XN_LEVELS_PARENT | XN_NO_ALTERNATIVE, "alternative name refused");

    HostObject counter(&plain, false, "counter");
    counter.Owner("Node1").Parent("Task").Index(3);
    Show(counter, 0, "owned");
    Show(counter, XN_PARENT, "owned, parent, index", 1);

    HostObject first(&ownerFirst, false, "counter");
    first.Owner("Node1").Parent("Task");
    Show(first, XN_PARENT, "owner first");
    return 0;
}
