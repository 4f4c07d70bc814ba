// Registration of the application's service objects with the kernel, and the
// accessors through which every part reaches them. Each accessor answers null
// until its object is registered and after it is cleared.
#pragma once

class CKrAPI;
class CKrCIP;
class CKrDocument;
class CKrOMAPIHelper;
class CKrOMAPIManager;
class CKrSystemServices;

// The service hub; registered at kit start and cleared at kit stop.
void SetKrSystemServices(CKrSystemServices* systemServices);
CKrSystemServices* GetKrSystemServices();

// The active document through the hub's document manager, or null.
CKrDocument* ACTIVE_DOCUMENT();
// The ZPT interface object of the active document, or null.
CKrAPI* KRAPI();

// The add-in API manager, registered by the add-in module when it loads.
void SetKrOMAPIManager(CKrOMAPIManager* manager);
CKrOMAPIManager* GetKrOMAPIManager();

// The host helper of the add-in object model, registered by the hub.
void SetOMAPIHelper(CKrOMAPIHelper* helper);
CKrOMAPIHelper* GetOMAPIHelper();

// The usage-statistics service, registered by its module when it loads.
void SetKrCIP(CKrCIP* cip);
CKrCIP* GetKrCIP();
