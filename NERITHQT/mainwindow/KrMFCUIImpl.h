// The host-UI module that the program hands to the application object at the
// kit's start. This platform has no host UI module: every operation does
// nothing and answers with a fixed result.
#pragma once

class CKrMFCUIImpl
{
public:
  virtual ~CKrMFCUIImpl() = default;

  virtual bool Load() { return true; }
  virtual void Unload() {}
  virtual bool IsInitialized() const { return false; }
  virtual void Initialize() {}
  virtual void Uninitialize() {}
  // These four go to the module's UI object; without one they answer null, false, 0 and false.
  virtual void* SetResourceHandle(void* handle);
  virtual bool PreTranslateMessage(void** message);
  virtual int OnIdle(int count);
  virtual bool IsIdleMessage(void** message);
  // The module's UI object; none here.
  virtual CKrMFCUIImpl* GetKrMFCUI() { return nullptr; }

private:
  void* m_hModule = nullptr;
};
