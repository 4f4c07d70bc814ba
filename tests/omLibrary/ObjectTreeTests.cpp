// The object base: parent links, child lists, deletion of whole subtrees, and
// the non-owning pointer array that holds the child lists.
#include <om/omObject.h>

#include "AllocFault.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// An object that writes its name into a shared log when it is destroyed.
class Probe : public omObject
{
public:
  // The log is borrowed and must outlive the probe, whose destructor writes to it.
  Probe(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  // This body runs before the omObject destructor, so a parent's name enters the log ahead of the
  // children that its base destructor deletes.
  ~Probe() override { m_log->push_back(m_name); }
  const std::string& name() const { return m_name; }

private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

omObjectType_e typeCode(int code)
{
  return static_cast<omObjectType_e>(code);
}

// A set of named objects; whatever is still a root at the end is deleted with its subtree.
class ObjectTree : public ::testing::Test
{
protected:
  ~ObjectTree() override
  {
    // Roots are collected before anything is deleted, because deleting one frees its whole
    // subtree. The log is asked first: a destroyed object's pointer is still in the map and must
    // not be followed.
    std::vector<omObject*> roots;
    for (auto& entry : m_objects)
    {
      if (!isDestroyed(entry.first) && !entry.second->getOmParent())
        roots.push_back(entry.second);
    }
    for (omObject* root : roots)
      delete root;
  }

  // A name may be used once per test. A second object of the same name would replace the first in
  // the map, and the log could not tell the two apart.
  Probe* make(const std::string& name)
  {
    Probe* probe = new Probe(name, &m_log);
    m_objects[name] = probe;
    m_order.push_back(name);
    return probe;
  }

  // Makes one object per character, so "pab" gives three. A longer name such as "a1" has to go
  // through make.
  void makeAll(const std::string& names)
  {
    for (char c : names)
      make(std::string(1, c));
  }

  Probe* at(char name) { return at(std::string(1, name)); }
  Probe* at(const std::string& name) { return m_objects.at(name); }

  // Decides by name alone, so a probe created outside make but sharing this log counts as well.
  bool isDestroyed(const std::string& name) const
  {
    for (const std::string& gone : m_log)
    {
      if (gone == name)
        return true;
    }
    return false;
  }

  // "p=abc q=d": the non-empty child lists of the live objects, in creation order.
  std::string describe()
  {
    std::string out;
    for (const std::string& name : m_order)
    {
      if (isDestroyed(name))
        continue;
      omObjectPtrArray* children = m_objects[name]->getOmChildren();
      if (children->getSize() == 0)
        continue;
      out += (out.empty() ? "" : " ") + name + "=";
      // The cast holds because the trees described here contain nothing but probes.
      for (unsigned i = 0; i < children->getSize(); ++i)
        out += static_cast<Probe*>((*children)[i])->name();
    }
    return out;
  }

  // Every live object is in its parent's child list exactly once, and every
  // child list holds only objects whose parent is the list's owner.
  void expectConsistentTree()
  {
    for (const std::string& name : m_order)
    {
      if (isDestroyed(name))
        continue;
      omObject* object = m_objects[name];
      if (omObject* parent = object->getOmParent())
      {
        omObjectPtrArray* siblings = parent->getOmChildren();
        unsigned found = 0;
        // Adds one for each matching entry, so a child entered twice gives 2 and fails just as a
        // missing one gives 0.
        for (unsigned i = 0; i < siblings->getSize(); ++i)
          found += (*siblings)[i] == object;
        EXPECT_EQ(1u, found) << name;
      }
      omObjectPtrArray* children = object->getOmChildren();
      for (unsigned i = 0; i < children->getSize(); ++i)
        EXPECT_EQ(object, (*children)[i]->getOmParent()) << name;
    }
  }

  // As a member it is destroyed after the fixture's destructor body, so probes deleted there can
  // still write to it.
  std::vector<std::string> m_log;

private:
  std::map<std::string, Probe*> m_objects;
  std::vector<std::string> m_order;
};

TEST_F(ObjectTree, NewObjectIsAnEmptyRootWithTypeZero)
{
  omObject object;
  EXPECT_EQ(nullptr, object.getOmParent());
  ASSERT_NE(nullptr, object.getOmChildren());
  EXPECT_EQ(0u, object.getOmChildren()->getSize());
  EXPECT_EQ(typeCode(0), object.getOmType());
  EXPECT_EQ(object.getOmChildren(), object.getOmChildren()); // the live list, not a copy
}

TEST_F(ObjectTree, TypeCodeIsStoredAsGiven)
{
  static_assert(sizeof(omObjectType_e) == 4, "32-bit type code");
  // Zero comes last to show that it is stored like other codes, and the codes need not belong to a
  // declared enumerator.
  for (int code : {1, 53, 121, 0})
  {
    omObject object;
    object.setOmType(typeCode(code));
    EXPECT_EQ(typeCode(code), object.getOmType());
  }
}

TEST_F(ObjectTree, SetParentMovesTheObjectToTheEndOfTheNewList)
{
  struct Case
  {
    const char* name;
    std::vector<std::pair<char, char>> moves; // object, new parent ('-' for none)
    const char* tree;
  } cases[] = {
    {"children keep the order of attachment", {{'a', 'p'}, {'b', 'p'}, {'c', 'p'}}, "p=abc"},
    {"attaching to the same parent again moves to the end", {{'a', 'p'}, {'b', 'p'}, {'c', 'p'}, {'a', 'p'}}, "p=bca"},
    {"moving to another parent", {{'a', 'p'}, {'b', 'p'}, {'a', 'q'}}, "p=b q=a"},
    {"null detaches", {{'a', 'p'}, {'b', 'p'}, {'a', '-'}}, "p=b"},
    {"null on a root changes nothing", {{'a', '-'}}, ""},
    {"subtrees move whole", {{'b', 'a'}, {'a', 'p'}, {'a', 'q'}}, "q=a a=b"},
    {"the object itself is refused", {{'a', 'p'}, {'a', 'a'}}, "p=a"},
    {"a child as parent is refused", {{'a', 'p'}, {'p', 'a'}}, "p=a"},
    {"a deeper descendant as parent is refused", {{'a', 'p'}, {'b', 'a'}, {'p', 'b'}}, "p=a a=b"},
  };
  // Refused moves raise no error and leave the tree as it was. With a under p and b under a,
  // putting p under b would close a ring without a root, so "p=a a=b" must remain.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    // The cases use objects and a log of their own, since the fixture's names could serve just one
    // case.
    std::map<char, Probe*> objects;
    for (char name : std::string("pqabc"))
      objects[name] = new Probe(std::string(1, name), &log);
    // Moves are applied in order. Putting b under a, a under p and then a under q ends as "q=a
    // a=b": b follows its parent without being moved itself.
    for (const auto& move : c.moves)
      objects[move.first]->setOmParent(move.second == '-' ? nullptr : objects[move.second]);

    std::string tree;
    for (char name : std::string("pqabc"))
    {
      omObjectPtrArray* children = objects[name]->getOmChildren();
      if (children->getSize() == 0)
        continue;
      tree += (tree.empty() ? "" : " ") + std::string(1, name) + "=";
      for (unsigned i = 0; i < children->getSize(); ++i)
      {
        EXPECT_EQ(objects[name], (*children)[i]->getOmParent());
        tree += static_cast<Probe*>((*children)[i])->name();
      }
    }
    EXPECT_EQ(c.tree, tree);
    // An empty description would also fit a tree that was not looked at closely, so the parent of
    // a is checked directly.
    if (std::string(c.tree).empty())
    {
      EXPECT_EQ(nullptr, objects['a']->getOmParent());
    }

    // Objects below a root disappear with it, so parents are asked for while all five are alive.
    std::vector<omObject*> roots;
    for (char name : std::string("pqabc"))
    {
      if (!objects[name]->getOmParent())
        roots.push_back(objects[name]);
    }
    for (omObject* root : roots)
      delete root;
    EXPECT_EQ(5u, log.size()); // every object had a root above it
  }
}

TEST_F(ObjectTree, DeletingAnObjectDeletesItsSubtreeDepthFirstInAttachmentOrder)
{
  make("r");
  makeAll("pab");
  make("a1");
  at('p')->setOmParent(at('r'));
  at('a')->setOmParent(at('p'));
  at('b')->setOmParent(at('p'));
  at("a1")->setOmParent(at('a'));
  ASSERT_EQ("r=p p=ab a=a1", describe());

  // Taking p out of r leaves r with an empty list, hence the empty description. r itself remains
  // for the fixture to delete.
  delete at('p');
  EXPECT_EQ((std::vector<std::string>{"p", "a", "a1", "b"}), m_log);
  EXPECT_EQ("", describe());
}

TEST_F(ObjectTree, DeletingAChildTakesOnlyThatChildOutOfItsParent)
{
  struct Case
  {
    char victim;
    const char* tree;
  } cases[] = {{'a', "p=bc"}, {'b', "p=ac"}, {'c', "p=ab"}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.victim);
    std::vector<std::string> log;
    Probe* p = new Probe("p", &log);
    std::map<char, Probe*> children;
    for (char name : std::string("abc"))
    {
      children[name] = new Probe(std::string(1, name), &log);
      children[name]->setOmParent(p);
    }
    // The dying child has to remove its own entry, or p would later delete it a second time.
    delete children[c.victim];
    EXPECT_EQ(std::vector<std::string>{std::string(1, c.victim)}, log);
    std::string tree = "p=";
    for (unsigned i = 0; i < p->getOmChildren()->getSize(); ++i)
      tree += static_cast<Probe*>((*p->getOmChildren())[i])->name();
    EXPECT_EQ(c.tree, tree);
    delete p;
    // One name from the victim, then p and the two remaining children: a double or missed deletion
    // would change the four.
    EXPECT_EQ(4u, log.size());
  }
}

// Direct writes to the live child list can leave entries that are not
// children; deletion must still end and destroy every object once.
TEST_F(ObjectTree, DeletionSurvivesForeignEntriesInTheChildList)
{
  // Each spoil function damages p's list behind the back of setOmParent, so that list and parent
  // pointers disagree.
  struct Case
  {
    const char* name;
    void (*spoil)(omObject* p, omObject* a, omObject* stranger);
  } cases[] = {
    {"null entry", [](omObject* p, omObject*, omObject*) { p->getOmChildren()->add(static_cast<omObject*>(nullptr)); }},
    {"entry with another parent", [](omObject* p, omObject*, omObject* x) { p->getOmChildren()->add(x); }},
    {"child entered twice", [](omObject* p, omObject* a, omObject*) { p->getOmChildren()->add(a); }},
    {"list grown by setSize", [](omObject* p, omObject*, omObject*) { p->getOmChildren()->setSize(6); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    Probe* p = new Probe("p", &log);
    Probe* a = new Probe("a", &log);
    Probe* b = new Probe("b", &log);
    Probe* q = new Probe("q", &log);
    Probe* x = new Probe("x", &log);
    a->setOmParent(p);
    b->setOmParent(p);
    x->setOmParent(q);
    // Two children fill a block of two, so setSize(6) adds four null entries that the deletion
    // must step over.
    c.spoil(p, a, x);

    // What counts is the parent pointer, not the entry: x belongs to q and must survive, and a,
    // though listed twice, is destroyed once.
    delete p;
    EXPECT_EQ((std::vector<std::string>{"p", "a", "b"}), log);
    // x must also stay in the list of q, which proves that deleting p did not detach it from its
    // real parent.
    EXPECT_EQ(q, x->getOmParent());
    ASSERT_EQ(1u, q->getOmChildren()->getSize());
    EXPECT_EQ(x, (*q->getOmChildren())[0]);
    delete q;
  }
}

TEST_F(ObjectTree, ChildDestructorsMayChangeTheTreeWhileTheParentDies)
{
  // A child that deletes its next sibling while it is destroyed.
  class Greedy : public Probe
  {
  public:
    // The victim has to be alive when this object dies, because the destructor deletes it without
    // asking.
    Greedy(omObject* victim, std::vector<std::string>* log) : Probe("g", log), m_victim(victim) {}
    // The victim is deleted before the Probe destructor logs "g", which is why b comes ahead of g
    // in the expected order.
    ~Greedy() override { delete m_victim; }

  private:
    omObject* m_victim;
  };
  Probe* p = make("p");
  Probe* b = new Probe("b", &m_log);
  Greedy* g = new Greedy(b, &m_log);
  Probe* c = make("c");
  // g is attached ahead of b, so p reaches it first and b is still there to be deleted.
  g->setOmParent(p);
  b->setOmParent(p);
  c->setOmParent(p);
  // While p is deleting g, b vanishes from the same list. The deletion has to go on from the
  // changed list: a position or length remembered from before would skip c or reach the freed b.
  delete p;
  EXPECT_EQ((std::vector<std::string>{"p", "b", "g", "c"}), m_log);
}

TEST_F(ObjectTree, FailedConstructionThrowsAndLeaksNothing)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  // The same walk over failure points as for the value arrays. The object lives on the stack, so
  // the allocations counted are those made by its constructor.
  const unsigned points = allocfault::forEachFailurePoint([](unsigned n) {
    const long live = allocfault::liveBlocks();
    int code = -1;
    {
      allocfault::FailNth fault(n);
      try
      {
        omObject object;
      }
      catch (omArray<omObject*>::exception e)
      {
        code = e;
      }
      if (!fault.disarm())
        return false;
    }
    EXPECT_EQ(live, allocfault::liveBlocks()) << "failure point " << n;
    EXPECT_EQ(omArray<omObject*>::allocationFailed, code) << "failure point " << n;
    return true;
  });
  EXPECT_EQ(1u, points); // the record alone: the child list comes with the first child
}

// The parent's list is made by the first attach (list, record, block, the
// block cut to one entry) and grows at the 129th (one reallocation): a
// failure at any of those points
// throws and leaves the child where it was, and a later attach succeeds.
// The parent's list is not asked for during the attempts: asking makes it.
TEST_F(ObjectTree, FailedAttachOfAFirstOrAnOverflowingChildChangesNothing)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  struct Case
  {
    unsigned children;
    unsigned points;
  } cases[] = {{0, 4}, {128, 1}};
  // With 128 children the block has doubled from 1 up to 128 and is full, so one more child needs
  // exactly one reallocation.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.children);
    std::vector<std::string> log;
    // These stand on the stack and delete their children when the case ends. The log is declared
    // before them so that it is destroyed after them.
    Probe parent("p", &log), other("q", &log);
    // Children are made with new because the parent deletes them.
    for (unsigned i = 0; i < c.children; ++i)
      (new Probe("f", &log))->setOmParent(&parent);
    const unsigned points = allocfault::forEachFailurePoint([&](unsigned n) {
      Probe* x = new Probe("x", &log);
      // Attached here before the fault is armed, so the allocations for the other parent's list
      // are not counted as failure points.
      x->setOmParent(&other);
      bool thrown = false;
      {
        allocfault::FailNth fault(n);
        try
        {
          x->setOmParent(&parent);
        }
        catch (omArray<omObject*>::exception)
        {
          thrown = true;
        }
        if (!fault.disarm())
        {
          // This attempt succeeded, so x hangs under parent. Deleting it brings the list back to
          // the starting number of children for the checks after the walk.
          delete x;
          return false;
        }
      }
      EXPECT_TRUE(thrown) << "failure point " << n;
      // Both the pointer and the old parent's list are checked: a move that detached first and
      // then failed would leave x an orphan.
      EXPECT_EQ(&other, x->getOmParent()) << "failure point " << n;
      EXPECT_EQ(1u, other.getOmChildren()->getSize()) << "failure point " << n;
      // Takes x out of the other parent again, so the next attempt also finds exactly one child
      // there.
      delete x;
      return true;
    });
    EXPECT_EQ(c.points, points);
    EXPECT_EQ(c.children, parent.getOmChildren()->getSize());
    Probe* last = new Probe("x", &log);
    last->setOmParent(&parent);
    EXPECT_EQ(c.children + 1, parent.getOmChildren()->getSize());
  }
}

TEST_F(ObjectTree, ALeafAnsweredForItsChildrenHasAnEmptyListThatTakesChildren)
{
  makeAll("pc");
  // The question comes before the first attach, so the child has to go into the list that answered
  // it.
  EXPECT_EQ(0u, at('p')->getOmChildren()->getSize());
  at('c')->setOmParent(at('p'));
  ASSERT_EQ(1u, at('p')->getOmChildren()->getSize());
  EXPECT_EQ(at('c'), (*at('p')->getOmChildren())[0]);
  // Detaching the last child leaves a usable empty list, not a null one.
  at('c')->setOmParent(nullptr);
  EXPECT_EQ(0u, at('p')->getOmChildren()->getSize());
  expectConsistentTree();
}

// A first child takes a block of one entry; later ones double it.
TEST_F(ObjectTree, AFirstChildTakesABlockOfOneEntryThatDoubles)
{
  makeAll("pabcxy");
  // The pointer is kept across the attaches: growth replaces the block inside the list, not the
  // list object.
  omObjectPtrArray* list = at('p')->getOmChildren();
  const struct
  {
    char child;
    unsigned capacity;
  } steps[] = {{'a', 1}, {'b', 2}, {'c', 4}};
  for (const auto& step : steps)
  {
    at(step.child)->setOmParent(at('p'));
    EXPECT_EQ(step.capacity, list->getPImpl()->getCapacity()) << step.child;
  }
  EXPECT_EQ("p=abc", describe());
  // Nobody asked y for its list beforehand, so here the attach itself makes it, and the block must
  // have one entry all the same.
  at('x')->setOmParent(at('y'));
  EXPECT_EQ(1u, at('y')->getOmChildren()->getPImpl()->getCapacity());
  expectConsistentTree();
}

TEST_F(ObjectTree, FailedAttachLeavesTheObjectWhereItWas)
{
  SKIP_WITHOUT_ALLOC_FAULTS();
  makeAll("pqx");
  std::vector<Probe*> full;
  // 128 children fill p's block, which has doubled from one entry, so the next attach must
  // allocate.
  for (int i = 0; i < 128; ++i)
  {
    // Created outside make, since they share a name. From the attach on p owns them, and they go
    // when the fixture deletes p.
    full.push_back(new Probe("f", &m_log));
    full.back()->setOmParent(at('p'));
  }
  at('x')->setOmParent(at('q'));
  int code = -1;
  {
    allocfault::FailNth fault(1);
    try
    {
      at('x')->setOmParent(at('p'));
    }
    catch (omArray<omObject*>::exception e)
    {
      code = e;
    }
    EXPECT_TRUE(fault.disarm());
  }
  EXPECT_EQ(omArray<omObject*>::allocationFailed, code);
  EXPECT_EQ(at('q'), at('x')->getOmParent());
  EXPECT_EQ(128u, at('p')->getOmChildren()->getSize());
  ASSERT_EQ(1u, at('q')->getOmChildren()->getSize());
  // x must be back in, or still in, the list it came from; a parent pointer alone would not show a
  // lost entry.
  EXPECT_EQ(at('x'), (*at('q')->getOmChildren())[0]);
  expectConsistentTree();
}

// omObjectPtrArray

class PtrArray : public ::testing::Test
{
protected:
  PtrArray()
  {
    // Makes the four roots a to d. They have no parent, so the fixture deletes them itself.
    for (int i = 0; i < 4; ++i)
      m_objects.push_back(new Probe(std::string(1, char('a' + i)), &m_log));
  }
  ~PtrArray() override
  {
    for (Probe* object : m_objects)
      delete object;
  }

  // Works for the names 'a' to 'd'; the letter's distance from 'a' is the index.
  omObject* obj(char name) { return m_objects[name - 'a']; }

  std::string names(omObjectPtrArray& array)
  {
    std::string out;
    // A null entry is written as "0", so gaps made by setSize can be compared in the same string.
    for (unsigned i = 0; i < array.getSize(); ++i)
      out += array[i] ? static_cast<Probe*>(array[i])->name() : "0";
    return out;
  }

  void fill(omObjectPtrArray& array, const std::string& content)
  {
    for (char name : content)
      array.add(obj(name));
  }

  std::vector<Probe*> m_objects;
  std::vector<std::string> m_log;
};

TEST_F(PtrArray, RemoveTakesTheFirstEqualEntry)
{
  struct Case
  {
    const char* content;
    char removed;
    bool found;
    const char* left;
  } cases[] = {
    {"aba", 'a', true, "ba"},
    {"bab", 'a', true, "bb"},
    {"abc", 'c', true, "ab"},
    {"abc", 'd', false, "abc"},
    {"", 'a', false, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.content) + " - " + c.removed);
    omObjectPtrArray array;
    fill(array, c.content);
    // Entries are compared by address. "aba" without a leaves "ba": the first match goes, the
    // later one stays and the order is kept.
    EXPECT_EQ(c.found, array.remove(obj(c.removed)));
    EXPECT_EQ(c.left, names(array));
  }
}

TEST_F(PtrArray, ConstPointerOverloadsBehaveAlike)
{
  omObjectPtrArray array;
  // A const pointer selects the other overloads of add and remove, which must find the same
  // entries as the plain ones.
  const omObject* first = obj('a');
  const omObject* second = obj('b');
  array.add(first);
  array.add(second);
  array.add(first);
  EXPECT_EQ("aba", names(array));
  EXPECT_TRUE(array.remove(first));
  EXPECT_EQ("ba", names(array));
  const omObject* absent = obj('d');
  EXPECT_FALSE(array.remove(absent));
}

TEST_F(PtrArray, RemoveKeepsTheCapacityWhileRemoveAtAndClearReset)
{
  struct Case
  {
    const char* name;
    void (*empty)(omObjectPtrArray& array, omObject* entry);
    unsigned capacity;
  } cases[] = {
    {"remove", [](omObjectPtrArray& a, omObject* e) { while (a.remove(e)) {} }, 256},
    {"removeAt", [](omObjectPtrArray& a, omObject*) { while (a.removeAt(0)) {} }, 128},
    {"clear", [](omObjectPtrArray& a, omObject*) { a.clear(); }, 128},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    omObjectPtrArray array;
    // The same object may be entered repeatedly. The 129th entry doubles the block to 256, which
    // makes a reset to 128 visible.
    for (int i = 0; i < 129; ++i)
      array.add(obj('a'));
    ASSERT_EQ(256u, array.getPImpl()->getCapacity());
    // remove leaves 256 even when it takes the last entry, while removeAt falls back to 128 at
    // that moment.
    c.empty(array, obj('a'));
    EXPECT_EQ(0u, array.getSize());
    EXPECT_EQ(c.capacity, array.getPImpl()->getCapacity());
  }
}

TEST_F(PtrArray, IndexAtOrPastTheEndThrowsIndexOutOfRange)
{
  for (unsigned count : {0u, 3u})
  {
    omObjectPtrArray array;
    // Indexing through the const reference picks the const operator, so both operators are tested
    // with the same content.
    const omObjectPtrArray& view = array;
    fill(array, std::string("abc").substr(0, count));
    EXPECT_EQ(count, view.getSize());
    if (count)
    {
      EXPECT_EQ(obj('c'), view[count - 1]);
    }
    for (bool readOnly : {false, true})
    {
      try
      {
        (void)(readOnly ? view[count] : array[count]);
        ADD_FAILURE() << "no exception for index " << count;
      }
      catch (omObjectPtrArray::exception e)
      {
        EXPECT_EQ(omArray<omObject*>::indexOutOfRange, e);
      }
    }
  }
}

TEST_F(PtrArray, CopiesShareTheObjectsButNotTheList)
{
  omObjectPtrArray source;
  fill(source, "abc");
  omObjectPtrArray copy(source);
  omObjectPtrArray assigned;
  fill(assigned, "dd");
  // The two old entries must be replaced, not appended to.
  assigned = source;
  for (omObjectPtrArray* other : {&copy, &assigned})
  {
    EXPECT_EQ(obj('a'), (*other)[0]); // the same objects
    // From "abc" the middle entry goes and d is added, giving "acd". The source still reads "abc",
    // so the lists are separate although their entries point to the same objects.
    other->removeAt(1);
    other->add(obj('d'));
  }
  EXPECT_EQ("abc", names(source));
  EXPECT_EQ("acd", names(copy));
  EXPECT_EQ("acd", names(assigned));
  omObjectPtrArray& alias = source;
  source = alias;
  EXPECT_EQ("abc", names(source));
}

TEST_F(PtrArray, DestroyingOrClearingTheArrayLeavesTheObjectsAlive)
{
  {
    omObjectPtrArray array;
    fill(array, "abcd");
    array.clear();
    fill(array, "ab");
    EXPECT_EQ("ab", names(array));
  }
  // The array has been cleared once and destroyed at the end of the block; an empty log shows that
  // neither deleted an object.
  EXPECT_TRUE(m_log.empty());
}

TEST_F(PtrArray, SetSizeFollowsTheArrayRuleAndNewEntriesAreNull)
{
  omObjectPtrArray array;
  fill(array, "ab");
  // 4 is below half of 128, so the block shrinks to four entries, and the two that were not filled
  // read as null.
  array.setSize(4);
  EXPECT_EQ("ab00", names(array));
  // Beyond the capacity the block becomes exactly 300, and size zero then brings back the first
  // block of 128.
  array.setSize(300);
  EXPECT_EQ(300u, array.getPImpl()->getCapacity());
  array.setSize(0);
  EXPECT_EQ(0u, array.getSize());
  EXPECT_EQ(128u, array.getPImpl()->getCapacity());
}
} // namespace
