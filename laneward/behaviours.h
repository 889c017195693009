#pragma once
// The behaviour classes: each object holds optional values and a link to the next, less
// specific object; a value an object lacks is taken from its parent chain.
#include <cstddef>
#include <utility>

class TiXmlElement;

class CBehaviours {
public:
    // True when the object reads the behaviour of that name; reading stores Value when it reads.
    virtual bool ReadBehaviour(const char* name, const TiXmlElement& behaviour) = 0;
    // The names of the behaviours the object reads, for the report of a name it does not.
    virtual std::pair<const char* const*, size_t> BehaviourNames() const = 0;
    // Hands each Behaviour child of the element that has a Name to ReadBehaviour, in order.
    void ReadBehaviours(const TiXmlElement& parent);

protected:
    CBehaviours() = default;
    void ReadNamedBehaviour(const TiXmlElement& behaviour);
    CBehaviours(const CBehaviours&) = delete;
    CBehaviours& operator=(const CBehaviours&) = delete;
    ~CBehaviours() = default;
};

class CRoadBehaviours : public virtual CBehaviours {
public:
    explicit CRoadBehaviours(const CRoadBehaviours* parent) : Parent(parent) { }
    bool ReadBehaviour(const char* name, const TiXmlElement& behaviour) override;
    std::pair<const char* const*, size_t> BehaviourNames() const override;
    // The first value along the chain from this object; false when none has one.
    bool ResolveDisableTrafficGroundSnapping() const;

    const CRoadBehaviours* Parent;
    bool HasDisableTrafficGroundSnapping = false;
    bool DisableTrafficGroundSnapping = false;
};

class CIntersectionBehaviours : public virtual CBehaviours {
public:
    explicit CIntersectionBehaviours(const CIntersectionBehaviours* parent) : Parent(parent) { }
    bool ReadBehaviour(const char* name, const TiXmlElement& behaviour) override;
    std::pair<const char* const*, size_t> BehaviourNames() const override;
    // The first value along the chain from this object; DefaultUTurnTolerance when none has one.
    float ResolveUTurnTolerance() const;

    const CIntersectionBehaviours* Parent;
    bool HasUTurnTolerance = false;
    float UTurnTolerance = 0.0f;
};

// The tolerance the game's U-turn test receives when no file gives one (float bits 0x3D4CCCCD).
constexpr float DefaultUTurnTolerance = 0.05f;

class CBaseBehaviours : public CRoadBehaviours, public CIntersectionBehaviours {
public:
    // Each part's parent is the same part of the parent object.
    explicit CBaseBehaviours(const CBaseBehaviours* parent) : CRoadBehaviours(parent), CIntersectionBehaviours(parent)
    {
    }
    bool ReadBehaviour(const char* name, const TiXmlElement& behaviour) override;
    std::pair<const char* const*, size_t> BehaviourNames() const override;
};
