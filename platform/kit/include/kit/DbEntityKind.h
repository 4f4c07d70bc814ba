// The registry of entity kinds. A kind is a class of entity; what each layer
// does with it lives beside the class as a facet: a protocol extension (an
// object of a protocol class the layer declares) attached to the kind's
// class, looked up by an entity's class, its own or the nearest class it
// derives from, instead of by a chain of type tests.
//
// The kit's own part of a kind is its class (ODDB_DEFINE_MEMBERS, whose DXF
// name files use) and one OdDbEntityKind beside it, which registers the class
// when the kit starts and says whether R12 files hold the kind. A layer above
// declares its facet once and attaches it from the kind's file of that layer:
//   const OdDbKindFacets<MyFacet>::Row s_line(&OdDbLine::desc, s_lineFacet);
// and finds it with OdDbKindFacets<MyFacet>::of(entity->isA()).
#pragma once

#include <kit/OdString.h>
#include <kit/RxObject.h>

#include <atomic>
#include <vector>

class KIT_EXPORT OdDbEntityKind
{
public:
  enum Files
  {
    kLaterFiles, // R12 files leave it out
    kAlsoR12     // R12 files hold it under its DXF name
  };
  // Static objects only: the rows live as long as the kit.
  OdDbEntityKind(OdRxClass* (*kindClass)(), Files files);

  // Registers the class of every kind (the kit's start does).
  static void registerAll();
  // Whether R12 files hold entities of the type (a DXF name).
  static bool isR12Type(const OdString& type);
};

// The facets of one protocol class: rows attach them to the kinds' classes
// before the first look-up after a row was added; each thread keeps the last
// few answers.
template <class Facet>
class OdDbKindFacets
{
public:
  // Static objects only: the rows live as long as the program.
  struct Row
  {
    Row(OdRxClass* (*kindClass)(), Facet& facet) : kindClass(kindClass), facet(&facet)
    {
      rows().push_back(this);
      ++generation();
    }
    OdRxClass* (*kindClass)();
    Facet* facet;
  };

  // The facet of the class or of the nearest class it derives from; null
  // when none has one.
  static const Facet* of(OdRxClass* cls)
  {
    struct Answer
    {
      OdRxClass* cls = nullptr;
      const Facet* facet = nullptr;
      unsigned generation = 0;
    };
    static thread_local Answer answers[kAnswers];
    static thread_local unsigned next = 0;
    const unsigned now = generation().load(std::memory_order_relaxed);
    for (const Answer& answer : answers)
      if (answer.cls == cls && answer.generation == now && cls)
        return answer.facet;
    if (attached().load(std::memory_order_acquire) != now)
      attach(now);
    const Facet* facet = cls ? static_cast<const Facet*>(cls->getX(Facet::desc()).get()) : nullptr;
    answers[next] = Answer{cls, facet, now};
    next = (next + 1) % kAnswers;
    return facet;
  }

private:
  static const unsigned kAnswers = 16;

  static std::vector<Row*>& rows()
  {
    static std::vector<Row*> all;
    return all;
  }
  static std::atomic<unsigned>& generation()
  {
    static std::atomic<unsigned> count{1};
    return count;
  }
  static std::atomic<unsigned>& attached()
  {
    static std::atomic<unsigned> count{0};
    return count;
  }
  static void attach(unsigned now)
  {
    for (Row* row : rows())
      if (OdRxClass* kind = row->kindClass())
        kind->addX(Facet::desc(), row->facet);
    attached().store(now, std::memory_order_release);
  }
};
