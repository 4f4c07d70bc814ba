// The hand-written accessors of single application-level variables: explicit
// specialisations of CKrVariableImpl::get<Id,T> and CKrVariableImpl::set<Id,T>,
// declared here, before any use, and defined in their own source files. A
// variable without one keeps the plain accessors.
#pragma once
