// TEMPORARY: stand-ins until the other rooms land. Delete before reporting.
void set_scale(double) {}
