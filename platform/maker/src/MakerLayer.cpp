// The maker's libraries in place of the outside ones; each lives beside this file.
