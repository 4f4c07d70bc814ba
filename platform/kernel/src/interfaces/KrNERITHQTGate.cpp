#include <kernel/KrNERITHQTGate.h>

namespace
{
CKrNERITHQTGate* s_pGate = nullptr;
}

void SetKrNERITHQTGate(CKrNERITHQTGate* gate) { s_pGate = gate; }
CKrNERITHQTGate* GetKrNERITHQTGate() { return s_pGate; }
