// The add-in interface library: interface objects, proxies and client handles.
