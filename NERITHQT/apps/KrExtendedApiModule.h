// The host's place for an extended add-in API; this platform provides none.
#pragma once

class CKrExtendedApi;

class CKrExtendedApiModule
{
public:
  bool Load() { return true; }
  void Initialize() {}
  void Uninitialize() {}
  void Unload() {}

  bool IsInitialized() const { return (m_flags & kInitialized) != 0; }
  void SetIsInitialized(bool initialized)
  {
    if (initialized)
      m_flags |= kInitialized;
    else
      m_flags &= ~kInitialized;
  }

  // Always null; the hub's GetKrExtendedApi hands this on.
  CKrExtendedApi* GetKrExtendedApi() const { return m_pExtendedApi; }

private:
  enum : unsigned int
  {
    kInitialized = 1
  };

  CKrExtendedApi* m_pExtendedApi = nullptr;
  unsigned int m_flags = 0;
};
