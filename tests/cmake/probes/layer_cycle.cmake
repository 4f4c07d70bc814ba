# A layer that uses one declared above it.
ombrel_layer(probe_layer USES probe_above)
