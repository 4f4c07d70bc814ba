// The test a value passes before a variable is set by name: its verdict
// agrees with what the kit's own setter then accepts, and each refusal says
// why in words.
#include <kernel/KrSetVarValidator.h>

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

namespace
{
class SetVarValidatorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_services = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    m_db = m_services->createDatabase(true);
  }
  void TearDown() override
  {
    // The database was created by the services object, so it is released first, while that object
    // still exists.
    m_db.release();
    m_services.release();
  }
  // Whether the kit's setter takes the value (the variable is put back).
  bool kitTakes(const wchar_t* name, const OdResBufPtr& value)
  {
    // Setting is the only way to ask the kit for its verdict, so the old value is kept and written
    // back. Without that, one case would change the database that the next one is judged against.
    OdResBufPtr before = m_db->getSysVar(name);
    try
    {
      m_db->setSysVar(name, value.get());
    }
    catch (const OdError&)
    {
      return false;
    }
    // Outside the try block, so a failure to restore surfaces as an exception instead of being
    // taken for a refusal. After a refused set there is nothing to restore.
    m_db->setSysVar(name, before.get());
    return true;
  }

  OdSmartPtr<OdDbHostAppServices> m_services;
  OdDbDatabasePtr m_db;
};

struct Case
{
  const wchar_t* name;
  OdResBufPtr value;
  const char* reason;  // empty: the value passes
};

// Whole numbers are built as 16-bit buffers and differ from real() in type, not just in value: 3
// and 3.0 get different verdicts below.
OdResBufPtr integer(int value) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value)); }
OdResBufPtr real(double value) { return OdResBuf::newRb(OdResBuf::kRtDouble, value); }
OdResBufPtr text(const wchar_t* value) { return OdResBuf::newRb(OdResBuf::kRtString, OdString(value)); }

TEST_F(SetVarValidatorTest, TheVerdictIsTheKitsOwnAndARefusalNamesTheVariableAndWhatItTakes)
{
  // Limits are tested on both sides: LUPREC passes 8 and refuses 9 and -1, PICKBOX passes 50 and
  // refuses 51. The type counts before the value, so 3.0 is refused for LUPREC although it is
  // whole and in range, and DIMSCALE refuses the integer 3. A name typed as "luprec" is found and
  // reported in upper case.
  const Case cases[] = {
      {L"DIMSCALE", real(2.5), ""},
      {L"DIMSCALE", integer(3), "DIMSCALE takes a real number."},
      {L"DIMSCALE", real(-1.0), "DIMSCALE takes a value from 0 to 1e+100."},
      {L"LUPREC", integer(8), ""},
      {L"LUPREC", integer(9), "LUPREC takes a value from 0 to 8."},
      {L"luprec", integer(-1), "LUPREC takes a value from 0 to 8."},
      {L"LUPREC", real(3.0), "LUPREC takes a whole number."},
      {L"LUPREC", text(L"3"), "LUPREC takes a whole number."},
      {L"INSUNITS", integer(25), "INSUNITS takes a value from 0 to 24."},
      {L"CECOLOR", integer(256), ""},
      {L"CECOLOR", integer(257), "CECOLOR takes a value from 0 to 256."},
      {L"ORTHOMODE", integer(1), ""},
      {L"ORTHOMODE", integer(2), "ORTHOMODE takes 0 or 1."},
      {L"LIMMAX", integer(2), "LIMMAX takes a point."},
      {L"PICKBOX", integer(50), ""},
      {L"PICKBOX", integer(51), "PICKBOX takes a value from 0 to 50."},
      {L"FONTALT", integer(1), "FONTALT takes a text."},
  };
  CKrSetVarValidator* validator = CKrSetVarValidator::GetValidator();
  ASSERT_NE(validator, nullptr);
  for (const Case& c : cases)
  {
    // Names repeat in the table, so the expected reason is added to tell the rows apart when one
    // fails.
    SCOPED_TRACE(QString::fromWCharArray(c.name).toStdString() + " " + c.reason);
    // Starts with text so that a passing value proves the reason is cleared; an untouched "stale"
    // would not match the empty string.
    QString reason = "stale";
    const bool valid = validator->IsValid(c.name, c.value.get(), m_db.get(), &reason);
    EXPECT_EQ(reason.toStdString(), c.reason);
    // The table has no separate verdict: an empty reason begins with the terminating zero and
    // means the value passes.
    EXPECT_EQ(valid, *c.reason == '\0');
    EXPECT_EQ(kitTakes(c.name, c.value), valid);
  }
}

// Registration passes only a name, a getter and a setter, so the buffer type returned here is what
// marks the variable as a colour.
OdResBufPtr colourValue(const OdDbDatabase*)
{
  OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtColor);
  value->setColor(OdCmColor());
  return value;
}
// Accepts every value, so the refusals in the next test can't come from the variable's setter.
void takeAnything(OdDbDatabase*, const OdResBuf*) {}

TEST_F(SetVarValidatorTest, AColourVariableTakesAnIntegerOnlyAsAColourNumber)
{
  odSysVarRegister(L"VALIDATORTESTCOLOUR", &colourValue, &takeAnything);
  CKrSetVarValidator* validator = CKrSetVarValidator::GetValidator();
  QString reason;
  EXPECT_TRUE(validator->IsValid(L"VALIDATORTESTCOLOUR", integer(0).get(), m_db.get(), &reason));
  EXPECT_TRUE(validator->IsValid(L"VALIDATORTESTCOLOUR", integer(256).get(), m_db.get(), &reason));
  EXPECT_TRUE(reason.isEmpty());
  // A colour's text goes to the variable's own mapping.
  EXPECT_TRUE(validator->IsValid(L"VALIDATORTESTCOLOUR", text(L"red").get(), m_db.get(), &reason));
  // 257 and -1 lie just outside the accepted range 0 to 256, and 300 lies well beyond it.
  for (int refused : {257, -1, 300})
  {
    EXPECT_FALSE(validator->IsValid(L"VALIDATORTESTCOLOUR", integer(refused).get(), m_db.get(), &reason));
    EXPECT_EQ(reason.toStdString(), "VALIDATORTESTCOLOUR takes a colour number from 0 (by block) to 256 (by layer).");
  }
  // The dictionary is shared by the process; an entry left there would be visible to every later
  // test.
  odSysVarDictionary()->remove(L"VALIDATORTESTCOLOUR");
}

TEST_F(SetVarValidatorTest, NamesWithoutATestPassAndNoValueIsRefused)
{
  CKrSetVarValidator* validator = CKrSetVarValidator::GetValidator();
  QString reason;
  // A name the validator knows nothing about gets no objection, so a pass here does not mean that
  // the variable exists.
  EXPECT_TRUE(validator->IsValid(L"NOSUCHVARIABLE", integer(5).get(), m_db.get(), &reason));
  // The reason is optional, so callers that only want the verdict may pass null.
  EXPECT_TRUE(validator->IsValid(L"USERS1", text(L"x").get(), m_db.get(), nullptr));
  // A null value must be answered with a refusal before anything reads its type.
  EXPECT_FALSE(validator->IsValid(L"LUPREC", nullptr, m_db.get(), &reason));
  EXPECT_EQ(reason.toStdString(), "LUPREC takes no empty value.");
}
} // namespace
