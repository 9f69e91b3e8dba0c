def build(reg): pass
